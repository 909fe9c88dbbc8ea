/*
 * Takes 256 glyphs of 8x16 pixels out of a console font held in memory and thickens the strokes of
 * some of them. The parser recognises either PSF version by its magic bytes, brings both headers
 * to the same few values and checks those once before it copies the glyphs. The emboldening step
 * works on a copy of such a table and changes only the codes in the stroke ranges.
 */
#include "screenfont.h"

#include <cstring>

namespace screenfont {
namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr size_t kPsf1Header = 4;
constexpr size_t kPsf2Header = 32;
constexpr uint8_t kPsf1Mode512 = 0x01;

uint32_t le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

struct Range {
    int first, last;
};

// The code page 437 glyphs that are drawn with strokes: the printable ASCII range, the
// accented letters and signs, and the Greek and mathematical signs.
constexpr Range kStrokeGlyphs[] = {{0x21, 0x7E}, {0x80, 0xAF}, {0xE0, 0xF8}, {0xFB, 0xFD}};

bool stroked(int c) {
    for (const Range& r : kStrokeGlyphs)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

}  // namespace

bool parse_psf(const std::string& file, Font* font, std::string* error) {
    size_t header = 0, glyph_bytes = 0, glyphs = 0, width = 8, height = 0;
    if (file.size() >= kPsf1Header && std::memcmp(file.data(), kPsf1Magic, 2) == 0) {
        // This header has no width field, so width keeps its initial 8.
        header = kPsf1Header;
        glyphs = (static_cast<uint8_t>(file[2]) & kPsf1Mode512) ? 512 : 256;
        glyph_bytes = height = static_cast<uint8_t>(file[3]);
    } else if (file.size() >= kPsf2Header && std::memcmp(file.data(), kPsf2Magic, 4) == 0) {
        header = le32(file, 8);
        glyphs = le32(file, 16);
        glyph_bytes = le32(file, 20);
        height = le32(file, 24);
        width = le32(file, 28);
    } else {
        *error = "not a PSF console font";
        return false;
    }
    if (width != 8 || height != kHeight || glyph_bytes != kHeight) {
        *error = "glyphs are not 8x16";
        return false;
    }
    // The header is compared with the file size first, since the unsigned subtraction after it
    // would wrap if the header were larger.
    if (glyphs < kGlyphs || header > file.size() || file.size() - header < kBytes) {
        *error = "fewer than 256 glyphs";
        return false;
    }
    std::memcpy(font->data(), file.data() + header, kBytes);
    return true;
}

Font embolden(const Font& font) {
    Font out = font;
    for (int c = 0; c < kGlyphs; ++c) {
        if (!stroked(c)) continue;
        for (int row = 0; row < kHeight; ++row) {
            uint8_t& bits = out[c * kHeight + row];
            // Each dot also lights its right neighbour: 0x18 | 0x0C gives 0x1C, two dots becoming
            // three. A dot in the rightmost column has nowhere to spread.
            bits = static_cast<uint8_t>(bits | (bits >> 1));
        }
    }
    return out;
}

}  // namespace screenfont
