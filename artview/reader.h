// The scroller: a picture held as a block of text cells, shown through the 80 x 25 view
// that the cursor keys move over it.
#pragma once

#include "artview/ansi_render.h"
#include "artview/colours.h"
#include "platform/console.h"

namespace artview {

// What the view shows where the picture has no cell: the blank the screen is cleared to.
constexpr uint16_t kOutsideCell = Colours(pc::kLightGrey, pc::kBlack) << 8 | ' ';

// Shows the picture of bufwidth x bufheight cells until Esc; `iCEcolor` non-zero gives
// bright backgrounds instead of blinking for the time of the view.
void Reader(const WORD_U* buffer, int bufwidth, int bufheight, int iCEcolor);
// Copies the screenwidth x screenheight cells from (bufx, bufy) of the picture to the
// screen's top-left corner, one row at a time. Cells outside the picture's bufcolumns x
// bufrows show as kOutsideCell; nothing outside it is read.
void PutText(int bufx, int bufy, int screenwidth, int screenheight, const WORD_U* buffer,
             int bufcolumns, int bufrows);
// Blinking off: attribute bit 7 selects a bright background.
void iCEColorOn();
// Blinking on, the state of the rest of the program.
void iCEColorOff();

}  // namespace artview
