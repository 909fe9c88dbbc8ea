// The nine stroked fonts, compiled in at build time from Debian's Hershey fonts.
#pragma once

#include <cstdint>

#include "platform/bgi/graphics.h"

namespace pc::bgi {

// Characters 32..127 have glyphs.
constexpr int kFirstStrokedChar = 32;
constexpr int kStrokedGlyphs = 96;
// A point of this value lifts the pen: the next point starts a new stroke.
constexpr int8_t kPenUp = -128;

struct StrokedGlyph {
    int8_t width;    // advance, in design units
    uint16_t first;  // index of the first point in the font's points
    uint16_t count;  // points, pen lifts included
};

// Points are x, y pairs in design units: x from the glyph's left edge, y up from the
// baseline.
struct StrokedFont {
    const char* code;  // the font file's four-letter code
    int scale_num;     // pixels per design unit at size 4: scale_num / scale_den
    int scale_den;
    int cap;      // design units from the baseline up to the top of the capitals
    int descent;  // design units from the baseline down to the lowest descender
    const StrokedGlyph* glyphs;
    const int8_t* points;
};

// Font n (1..9) is kStrokedFontData[n - 1].
extern const StrokedFont kStrokedFontData[kStrokedFonts];

}  // namespace pc::bgi
