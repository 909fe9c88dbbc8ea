// ArtWorx ADF: a version byte, a palette of the EGA's 64 colours (three 6-bit values each),
// of which the sixteen text colours are the ones the VGA's palette registers pick after a
// mode set, an 8x16 font of 256 glyphs, then binary text 80 columns wide, shown in iCE
// colours.
#include <cstring>

#include "artview/art_loaders.h"

namespace artview {

namespace {

constexpr size_t kVersionBytes = 1;
constexpr int kEgaColours = 64;
constexpr size_t kPaletteBytes = kEgaColours * 3;
constexpr size_t kHeaderBytes = kVersionBytes + kPaletteBytes + kFileFontBytes;
constexpr int kColumns = 80;
constexpr size_t kRowBytes = kColumns * sizeof(WORD_U);

// The EGA colour each text colour shows, as the palette registers stand after a mode set.
constexpr uint8_t kTextColourOf[kPaletteColours] = {0,  1,  2,  3,  4,  5,  20, 7,
                                                    56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

int ADF_Load(const uint8_t* art, size_t size, const SAUCEINFO_T&, ARTPICTURE_T* p) {
    if (size < kVersionBytes + kPaletteBytes)
        return PIC_Why(p, kLoadDamaged, "its palette is cut short");
    if (size < kHeaderBytes) return PIC_Why(p, kLoadDamaged, "its font is cut short");
    uint8_t palette[kPaletteColours * 3];
    for (int c = 0; c < kPaletteColours; ++c)
        std::memcpy(palette + 3 * c, art + kVersionBytes + 3 * kTextColourOf[c], 3);
    PIC_Palette(p, palette);
    PIC_Font(p, 16, 256, art + kVersionBytes + kPaletteBytes);
    p->ice = 1;
    p->dots = kFontDots;
    // As binary text: the whole rows the cells fill.
    const size_t rows = (size - kHeaderBytes) / kRowBytes;
    if (rows == 0) return PIC_Why(p, kLoadDamaged, "it holds no whole row of %d cells", kColumns);
    if (const int result = PIC_Cells(p, kColumns, static_cast<long long>(rows)); result != kLoadOk)
        return result;
    p->drawn = p->lines;
    std::memcpy(static_cast<void*>(p->cells.data()), art + kHeaderBytes, rows * kRowBytes);
    return kLoadOk;
}

}  // namespace artview
