// A block of text cells of any size drawn as the VGA text screen draws it: 9 x 16 dots a
// cell in the machine's font and colours, through the machine's own renderer one screen of
// 80 x 25 cells at a time, and written to a PNG one band of screens at a time, so a
// picture thousands of lines long never needs its whole frame in memory.
#pragma once

#include <cstdint>
#include <string>

namespace artpack_render {

struct CellPicture {
    const uint8_t* cells = nullptr;  // character, attribute; row-major
    int columns = 0, lines = 0;
    bool ice = false;  // attribute bit 7 gives a bright background instead of blinking
};

// Writes the picture as a PNG of columns * 9 x lines * 16 pixels; blinking characters are
// shown in the "on" half of the blink. False when the file cannot be written.
bool write_cell_picture(const CellPicture& picture, const std::string& path);

}  // namespace artpack_render
