// The font tables of a VGA BIOS image: 256 glyphs in code page 437 order, 8 dots wide, one
// byte a pixel row (bit 7 the leftmost dot), 8, 14 or 16 rows a glyph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vgarom {

constexpr int kGlyphs = 256;
constexpr int kHeights[] = {8, 14, 16};
constexpr size_t kMaxImageBytes = 1 << 20;  // a VGA BIOS is 32 or 64 KiB

struct RomFont {
    int height = 0;
    std::vector<uint8_t> rows;  // kGlyphs * height
    const uint8_t* glyph(int c) const { return &rows[static_cast<size_t>(c) * height]; }
};

// The bytes of the image at `path`; false with `error` set when it cannot be read or is
// larger than any VGA BIOS.
bool read_image(const std::string& path, std::vector<uint8_t>& image, std::string& error);

// The table of `height`-row glyphs (8, 14 or 16) in `image`, found by glyphs whose bytes
// every VGA's table has: the blank, the two faces, the full block and the vertical line.
// False with `error` set when the image holds no such table, or two that differ.
bool find_font(const std::vector<uint8_t>& image, int height, RomFont& font, std::string& error);

// read_image and find_font for one height; `error` names the file.
bool read_rom_font(const std::string& path, int height, RomFont& font, std::string& error);

}  // namespace vgarom
