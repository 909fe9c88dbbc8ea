#include "screenfont.h"

#include <cstring>

namespace screenfont {
namespace {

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

bool from_rom(const vgarom::RomFont& rom, Font* font, std::string* error) {
    if (rom.height != kHeight) {
        *error = "glyphs are not 16 rows tall";
        return false;
    }
    if (rom.rows.size() != static_cast<size_t>(kBytes)) {
        *error = "not 256 glyphs";
        return false;
    }
    std::memcpy(font->data(), rom.rows.data(), kBytes);
    return true;
}

Font embolden(const Font& font) {
    Font out = font;
    for (int c = 0; c < kGlyphs; ++c) {
        if (!stroked(c)) continue;
        for (int row = 0; row < kHeight; ++row) {
            uint8_t& bits = out[c * kHeight + row];
            bits = static_cast<uint8_t>(bits | (bits >> 1));
        }
    }
    return out;
}

}  // namespace screenfont
