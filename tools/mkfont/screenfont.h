// Screen fonts for the pack: 256 glyphs of 8x16 pixels, one byte a pixel row, bit 7 the
// leftmost pixel, read from a console font (PSF, version 1 or 2, optionally gzipped) in
// code page 437 order, and the transformation that gives the form its own heavy look.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace screenfont {

constexpr int kGlyphs = 256;
constexpr int kHeight = 16;
constexpr int kBytes = kGlyphs * kHeight;

using Font = std::array<uint8_t, kBytes>;

// Parses the PSF image `file` (already inflated). False with `error` set when it is no PSF,
// has fewer than 256 glyphs, or its glyphs are not 8x16.
bool parse_psf(const std::string& file, Font* font, std::string* error);

// Letters, digits, punctuation, accented and Greek letters get a stroke one pixel wider;
// control pictures, shades, lines and blocks stay as they are, so art keeps joining up.
Font embolden(const Font& font);

}  // namespace screenfont
