// Console fonts in the PC Screen Font formats (versions 1 and 2), gzipped or not, with
// their Unicode tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mkfonts {

struct PsfFont {
    int height = 0;  // rows per glyph; every glyph is 8 dots wide
    int count = 0;
    std::vector<uint8_t> bitmaps;                // count * height rows, bit 7 leftmost
    std::vector<std::vector<char32_t>> unicode;  // the characters each glyph stands for
    const uint8_t* glyph(int index) const { return &bitmaps[static_cast<size_t>(index) * height]; }
};

// Reads `path`; on failure returns false with the reason in `error`.
bool read_psf(const std::string& path, PsfFont& font, std::string& error);

}  // namespace mkfonts
