// A block of text cells of any size drawn as the VGA text screen draws it: in the text mode
// the picture asks for (9 x 16 dots a cell, or 8 dots wide, or the 8 x 14 and 8 x 8 fonts),
// in the machine's colours, through the machine's own renderer one screen at a time, and
// written to a PNG one band of screens at a time, so a picture thousands of lines long
// never needs its whole frame in memory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine/machine.h"

namespace artpack_render {

struct CellPicture {
    const uint8_t* cells = nullptr;  // character, attribute; row-major
    int columns = 0, lines = 0;
    bool ice = false;            // attribute bit 7 gives a bright background instead of blinking
    int dots = 9;                // a character's width: 9, or 8
    int glyph_height = 16;       // the font's: 16, 14 or 8
    int scan_lines = 400;        // of the screen it is shown on: 400, or 350 as on an EGA
    bool legacy_aspect = false;  // stretched as a 4:3 screen shows its scan lines
    // A font of the picture's own, `font_glyphs` glyphs (256, or 512: attribute bit 3 picks
    // the second half) of glyph_height (1-32) lines; null: the ROM's of glyph_height.
    const uint8_t* font = nullptr;
    int font_glyphs = 0;
    // The sixteen text colours as the DAC is to hold them; null: the VGA's own.
    const pc::Rgb6* palette = nullptr;
    // Each cell's exact foreground and background (0xRRGGBB), which then give the dots
    // their colours; null: the attributes do. A picture of such colours has no font of its
    // own.
    const uint32_t* rgb = nullptr;
};

// Writes the picture as a PNG of columns * dots x lines * glyph_height pixels (taller by the
// stretch of a 4:3 screen for a legacy aspect); blinking characters are shown in the "on"
// half of the blink. The PNG keeps a palette when the picture has at most 256 colours. False
// when the file cannot be written.
bool write_cell_picture(const CellPicture& picture, const std::string& path);

}  // namespace artpack_render
