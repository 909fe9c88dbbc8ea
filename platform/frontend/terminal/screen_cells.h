// The text screen as terminal cells. Each cell row takes the DAC of its own scan lines, so
// raster effects show: where the colours of a row's upper and lower half differ, blank and
// block cells become half blocks with one colour above and one below.
#pragma once

#include <string>

#include "platform/frontend/terminal/cell_writer.h"
#include "platform/machine/machine.h"
#include "platform/machine/render.h"

namespace pc::term {

// The 80x25 cells of `screen` as the beam drew them in `frame`, with blinking characters
// and the cursor in `phase`.
CellGrid text_cells(const Screen& screen, const FrameDac& frame, Phase phase);

// The bytes that print rows 0..last of `cells` as lines of coloured text (trailing blanks
// on the default black left out), for the scrollback once the program has ended.
std::string printed_rows(const CellGrid& cells, int last, ColourDepth depth);

// What a program leaves in the user's terminal when it ends, as it would on DOS: the rows
// of its last text screen down to the cursor (the cursor's own row when something is on
// it) as printed rows; nothing after a graphics screen.
std::string last_screen(Machine& m, ColourDepth depth);

}  // namespace pc::term
