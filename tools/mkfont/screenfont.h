// The form's screen font: 256 glyphs of 8x16 pixels, one byte a pixel row, bit 7 the
// leftmost pixel, made from a console font in code page 437 order with a heavier stroke of
// its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/mkfonts/psf.h"

namespace screenfont {

constexpr int kGlyphs = 256;
constexpr int kHeight = 16;
constexpr int kBytes = kGlyphs * kHeight;

using Font = std::array<uint8_t, kBytes>;

// The first 256 glyphs of `psf`; false with `error` set when it has fewer or they are not
// 16 rows tall.
bool from_psf(const mkfonts::PsfFont& psf, Font* font, std::string* error);

// Letters, digits, punctuation, accented and Greek letters get a stroke one pixel wider;
// control pictures, shades, lines and blocks stay as they are, so art keeps joining up.
Font embolden(const Font& font);

}  // namespace screenfont
