// mkfonts: assembles the machine's three code page 437 fonts (8x16, 8x14, 8x8) from
// console fonts and writes them as C++ data.
//
//   mkfonts FONT8x16 FONT8x14 FONT8x8 OUT.cpp
//
// Each code takes the glyph its font's Unicode table gives the code's character. Glyphs a
// smaller font lacks come from the 8x16 one: line-drawing characters by moving their
// horizontal strokes onto the smaller font's own line row, all others by the choice of
// 8x16 rows that best reproduces the glyphs the two fonts share; the 8x8 font takes a few
// glyphs drawn by hand instead (drawn8x8.h).
#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine/cp437.h"
#include "tools/mkfonts/drawn8x8.h"
#include "tools/mkfonts/psf.h"

namespace mkfonts {
namespace {

constexpr int kCodes = 256;
constexpr int kFullHeight = 16;
constexpr uint8_t kFirstLineCode = 0xB3;  // │ ... ┌: the single and double box lines
constexpr uint8_t kLastLineCode = 0xDA;
constexpr uint8_t kHorizontalLine = 0xC4;  // ─
constexpr uint8_t kFullRow = 0xFF;
// Box lines are vertical strokes above and below a band of rows around the ─ row: from the
// upper stroke of a double line (two rows above it) to the row below it.
constexpr int kBandTop = -2;
constexpr int kBandBottom = 1;

struct Cp437Font {
    int height = 0;
    std::vector<uint8_t> rows;  // kCodes * height
    std::vector<bool> present;
    uint8_t* glyph(int c) { return &rows[static_cast<size_t>(c) * height]; }
    const uint8_t* glyph(int c) const { return &rows[static_cast<size_t>(c) * height]; }
};

int find_glyph(const PsfFont& font, char32_t u) {
    for (int g = 0; g < font.count; ++g) {
        for (char32_t v : font.unicode[g]) {
            if (v == u) return g;
        }
    }
    return -1;
}

// Whether glyph `g` is code `c`'s own shape. Some fonts lend a code the glyph of another
// code as a stand-in (double box lines drawn single, triangles drawn as arrows); such a
// glyph lists the other code's character first.
bool own_glyph(const PsfFont& font, int g, uint8_t c) {
    const char32_t first = font.unicode[g].front();
    if (first == pc::cp437_to_unicode(c)) return true;
    const int owner = pc::unicode_to_cp437(first);
    return owner < 0 || owner == c;
}

bool empty(const uint8_t* glyph, int height) {
    return std::all_of(glyph, glyph + height, [](uint8_t row) { return row == 0; });
}

// The glyphs `font` has for the codes. With `full` (the 8x16 font), an empty glyph for a
// code whose 8x16 glyph has dots counts as missing: Uni2-VGA14 lists ¶ against a blank.
Cp437Font assemble(const PsfFont& font, const Cp437Font* full) {
    Cp437Font out;
    out.height = font.height;
    out.rows.assign(static_cast<size_t>(kCodes) * font.height, 0);
    out.present.assign(kCodes, false);
    for (int c = 0; c < kCodes; ++c) {
        const int g = find_glyph(font, pc::cp437_to_unicode(static_cast<uint8_t>(c)));
        if (g < 0 || !own_glyph(font, g, static_cast<uint8_t>(c))) continue;
        if (full && empty(font.glyph(g), font.height) && !empty(full->glyph(c), full->height)) {
            continue;
        }
        std::copy_n(font.glyph(g), font.height, out.glyph(c));
        out.present[c] = true;
    }
    return out;
}

bool is_line_code(int c) {
    return c >= kFirstLineCode && c <= kLastLineCode;
}

// The row of the single horizontal line (─), or -1.
int line_row(const Cp437Font& font) {
    if (!font.present[kHorizontalLine]) return -1;
    for (int r = 0; r < font.height; ++r) {
        if (font.glyph(kHorizontalLine)[r] == kFullRow) return r;
    }
    return -1;
}

// Source rows (a mask of kFullHeight bits, `height` of them set, top row = bit 0) that
// reproduce the glyphs present in `font` from `full` with the fewest wrong dots.
uint32_t best_rows(const Cp437Font& full, const Cp437Font& font) {
    uint32_t best = 0;
    long best_cost = -1;
    for (uint32_t mask = 0; mask < (1u << kFullHeight); ++mask) {
        if (std::popcount(mask) != font.height) continue;
        long cost = 0;
        for (int c = 0; c < kCodes && (best_cost < 0 || cost < best_cost); ++c) {
            if (!font.present[c]) continue;
            int r = 0;
            for (int s = 0; s < kFullHeight; ++s) {
                if (mask & (1u << s))
                    cost += std::popcount<uint8_t>(full.glyph(c)[s] ^ font.glyph(c)[r++]);
            }
        }
        if (best_cost < 0 || cost < best_cost) best = mask, best_cost = cost;
    }
    return best;
}

// Draws every glyph `font` lacks from `full`.
void fill_missing(const Cp437Font& full, Cp437Font& font) {
    const int full_line = line_row(full);
    int line = line_row(font);
    if (line < 0) line = full_line * font.height / kFullHeight;
    const uint32_t rows = best_rows(full, font);
    std::vector<int> sampled;
    for (int s = 0; s < kFullHeight; ++s) {
        if (rows & (1u << s)) sampled.push_back(s);
    }
    for (int c = 0; c < kCodes; ++c) {
        if (font.present[c]) continue;
        const uint8_t* from = full.glyph(c);
        uint8_t* to = font.glyph(c);
        for (int r = 0; r < font.height; ++r) {
            if (is_line_code(c)) {
                // The band keeps its rows; the vertical strokes above and below it stretch
                // or shrink to the height of the font.
                to[r] = from[full_line + std::clamp(r - line, kBandTop - 1, kBandBottom)];
            } else {
                to[r] = from[sampled[r]];
            }
        }
        font.present[c] = true;
    }
}

bool write_font(FILE* out, const char* name, const Cp437Font& font) {
    std::fprintf(out, "\nconst uint8_t %s[256 * %d] = {\n", name, font.height);
    for (int c = 0; c < kCodes; ++c) {
        std::fprintf(out, "   ");
        for (int r = 0; r < font.height; ++r) std::fprintf(out, " 0x%02X,", font.glyph(c)[r]);
        std::fprintf(out, "  // %02X\n", c);
    }
    return std::fprintf(out, "};\n") > 0;
}

int run(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: mkfonts FONT8x16 FONT8x14 FONT8x8 OUT.cpp\n");
        return 2;
    }
    const int heights[3] = {16, 14, 8};
    Cp437Font fonts[3];
    for (int i = 0; i < 3; ++i) {
        PsfFont psf;
        std::string error;
        if (!read_psf(argv[1 + i], psf, error)) {
            std::fprintf(stderr, "mkfonts: %s\n", error.c_str());
            return 1;
        }
        if (psf.height != heights[i]) {
            std::fprintf(stderr, "mkfonts: %s: glyphs are %d rows high, not %d\n", argv[1 + i],
                         psf.height, heights[i]);
            return 1;
        }
        fonts[i] = assemble(psf, i == 0 ? nullptr : &fonts[0]);
    }
    for (int c = 0; c < kCodes; ++c) {
        if (!fonts[0].present[c]) {
            std::fprintf(stderr, "mkfonts: %s: no glyph for code %02X (U+%04X)\n", argv[1], c,
                         static_cast<unsigned>(pc::cp437_to_unicode(static_cast<uint8_t>(c))));
            return 1;
        }
    }
    if (line_row(fonts[0]) < 1 - kBandTop) {
        std::fprintf(stderr, "mkfonts: %s: no box line glyph to draw from\n", argv[1]);
        return 1;
    }
    fill_missing(fonts[0], fonts[1]);
    fill_missing(fonts[0], fonts[2]);
    for (const DrawnGlyph& drawn : kDrawn8x8) {
        std::copy_n(drawn.rows, fonts[2].height, fonts[2].glyph(drawn.code));
    }

    const std::string path = argv[4];
    const std::string temporary = path + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "mkfonts: cannot write %s\n", temporary.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// The code page 437 fonts, made by mkfonts from the console fonts at build "
                 "time.\n#include \"platform/machine/fonts.h\"\n\nnamespace pc {\n");
    bool ok = write_font(out, "kFont8x16", fonts[0]) && write_font(out, "kFont8x14", fonts[1]) &&
              write_font(out, "kFont8x8", fonts[2]) &&
              std::fprintf(out, "\n}  // namespace pc\n") > 0;
    ok = (std::fclose(out) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "mkfonts: cannot write %s\n", path.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace mkfonts

int main(int argc, char** argv) {
    return mkfonts::run(argc, argv);
}
