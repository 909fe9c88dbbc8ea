// A picture as the art formats' loaders make it: a block of text cells with what the VGA
// needs to show it as its file asks (the file's own font and palette, iCE colours, the
// letter spacing), and, for formats of more colours than sixteen, each cell's exact colours
// beside. A loader fills it from the bytes of a file and draws nothing; the viewer loads
// the font and palette into the VGA and shows the cells, the renderer draws them to a PNG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "artview/ansi_render.h"

namespace artview {

constexpr int kPaletteColours = 16;
constexpr int kMostGlyphHeight = 32;  // the VGA's character generator holds no taller glyph
constexpr int kMostColumns = 32767;   // as wide as a record can make an ANSI picture
constexpr int kWhyBytes = 160;

// How a load went.
enum : int {
    kLoadOk = 0,        // the picture is whole
    kLoadCutShort = 1,  // drawn from what the file holds, which is damaged: `why` says how
    kLoadDamaged = 2,   // the file cannot be drawn: `why` says why
    kLoadTooLarge = 3,  // more cells than the viewer holds (kMaxPictureBytes)
    kLoadCantOpen = 4,
};

// A font of the picture's own, or the ROM's of a height: glyphs of `height` lines, one byte
// a line, bit 7 the leftmost dot.
struct ARTFONT_T {
    int height;  // 1-32; 0: none said, the text mode the record asks for
    int glyphs;  // 256 or 512 in `bits`; 0: the ROM font of `height` (8, 14 or 16)
    std::vector<uint8_t> bits;
};

// A colour as the DAC holds it, 0-63 each.
struct ARTCOLOUR_T {
    uint8_t r, g, b;
};

struct ARTPICTURE_T {
    std::vector<WORD_U> cells;  // columns x lines, row-major
    int columns, lines;
    int drawn;  // the rows down to the last one the art draws in
    int ice;    // attribute bit 7 gives a bright background instead of blinking
    int dots;   // letter spacing: 8 or 9 dots a character
    ARTFONT_T font;
    int palette;  // 1: `colours` are the sixteen text colours, in attribute order
    ARTCOLOUR_T colours[kPaletteColours];
    // Formats of any colour: for each cell its foreground and background as 0xRRGGBB, which
    // `colours` and the attributes come nearest to. Empty for the others.
    std::vector<uint32_t> rgb;
    char why[kWhyBytes];
};

// Empties `picture` for a load: no cells, no font or palette of its own, blinking, 9 dots.
void PIC_Clear(ARTPICTURE_T* picture);
// Makes the block `columns` x `lines` cells of zero bytes. kLoadTooLarge (with `why`) when it
// would pass the most the viewer holds, else kLoadOk.
int PIC_Cells(ARTPICTURE_T* picture, int columns, long long lines);
// Sets `why` (printf style) and returns `result`.
int PIC_Why(ARTPICTURE_T* picture, int result, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The sixteen text colours from 48 bytes of 6-bit red, green, blue (the upper two bits of
// each are not the DAC's and are left out).
void PIC_Palette(ARTPICTURE_T* picture, const uint8_t* rgb);
// A font of `glyphs` glyphs of `height` lines from the bytes at `bits`.
void PIC_Font(ARTPICTURE_T* picture, int height, int glyphs, const uint8_t* bits);

// The little-endian 16-bit number at `at`.
inline unsigned PIC_Word(const uint8_t* at) {
    return static_cast<unsigned>(at[0]) | static_cast<unsigned>(at[1]) << 8;
}

}  // namespace artview
