// What a program leaves in the user's terminal when it ends, as it would on DOS: the rows
// of its last text screen printed as lines of coloured text. The terminal prints them
// once it has left its alternate screen, the window when it was started from a terminal.
#pragma once

#include <string>

#include "platform/machine/screen.h"
#include "platform/present/colour_map.h"
#include "platform/present/text_cells.h"

namespace pc {

// The bytes that print rows 0..last of `cells` as lines of coloured text (trailing blanks
// on the default black left out), for the scrollback once the program has ended.
std::string printed_rows(const CellGrid& cells, int last, ColourDepth depth);

// The rows of the text screen `screen` with `dac` down to the cursor (the cursor's own
// row when something is on it) as printed rows; nothing after a graphics screen.
std::string last_screen(const Screen& screen, const Dac& dac, ColourDepth depth);

}  // namespace pc
