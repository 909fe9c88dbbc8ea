// A block of text cells of any size drawn as the VGA text screen draws it: in the text mode
// the picture asks for (9 x 16 dots a cell, or 8 dots wide, or the 8 x 14 and 8 x 8 fonts),
// in the machine's colours, through the machine's own renderer one screen at a time, and
// written to a PNG one band of screens at a time, so a picture thousands of lines long
// never needs its whole frame in memory.
#pragma once

#include <cstdint>
#include <string>

namespace artpack_render {

struct CellPicture {
    const uint8_t* cells = nullptr;  // character, attribute; row-major
    int columns = 0, lines = 0;
    bool ice = false;            // attribute bit 7 gives a bright background instead of blinking
    int dots = 9;                // a character's width: 9, or 8
    int glyph_height = 16;       // the font's: 16, 14 or 8
    int scan_lines = 400;        // of the screen it is shown on: 400, or 350 as on an EGA
    bool legacy_aspect = false;  // stretched as a 4:3 screen shows its scan lines
};

// Writes the picture as a PNG of columns * dots x lines * glyph_height pixels (taller by the
// stretch of a 4:3 screen for a legacy aspect); blinking characters are shown in the "on"
// half of the blink. False when the file cannot be written.
bool write_cell_picture(const CellPicture& picture, const std::string& path);

}  // namespace artpack_render
