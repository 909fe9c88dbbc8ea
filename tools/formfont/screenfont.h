// The form's screen font: 256 glyphs of 8x16 pixels, one byte a pixel row, bit 7 the
// leftmost pixel, made from the VGA's 8x16 font with a heavier stroke of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rom_fonts.h"

namespace screenfont {

constexpr int kGlyphs = 256;
constexpr int kHeight = 16;
constexpr int kBytes = kGlyphs * kHeight;

using Font = std::array<uint8_t, kBytes>;

// The glyphs of `rom`; false with `error` set when it is not a full table of 16-row glyphs.
bool from_rom(const vgarom::RomFont& rom, Font* font, std::string* error);

// Letters, digits, punctuation, accented and Greek letters get a stroke one pixel wider;
// control pictures, shades, lines and blocks stay as they are, so art keeps joining up.
Font embolden(const Font& font);

}  // namespace screenfont
