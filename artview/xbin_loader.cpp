// XBin: "XBIN", 0x1A, the width and height in characters, the font's height and a byte of
// flags; then the palette (16 colours of three 6-bit values) and the font (256 or 512 glyphs)
// when the flags say so, then the cells, as they are or compressed in runs of up to 64.
#include <cstring>

#include "artview/art_loaders.h"

namespace artview {

namespace {

constexpr uint8_t kSignature[] = {'X', 'B', 'I', 'N', 0x1A};
constexpr size_t kHeaderBytes = 11;
constexpr size_t kPaletteBytes = kPaletteColours * 3;

enum : uint8_t {
    kHasPalette = 0x01,
    kHasFont = 0x02,
    kCompressed = 0x04,
    kNonBlink = 0x08,
    k512Characters = 0x10,
};

// A run: two bits of kind, six of length - 1.
constexpr int kRunKindShift = 6;
constexpr uint8_t kRunLengthBits = 0x3F;
enum : int {
    kRunPlain = 0,      // length character-attribute pairs
    kRunCharacter = 1,  // one character, then length attributes
    kRunAttribute = 2,  // one attribute, then length characters
    kRunBoth = 3,       // one character-attribute pair, length times
};
// Bytes a run's data takes for `length` cells.
size_t RunBytes(int kind, size_t length) {
    switch (kind) {
        case kRunPlain:
            return 2 * length;
        case kRunCharacter:
        case kRunAttribute:
            return 1 + length;
        default:
            return 2;
    }
}

// The runs from `data` into the cells; kLoadCutShort when the data end inside a run or
// before the last cell, or a run goes past it.
int Decompress(const uint8_t* data, size_t size, ARTPICTURE_T* p) {
    const size_t total = p->cells.size();
    size_t at = 0, cell = 0;
    while (cell < total) {
        if (at >= size)
            return PIC_Why(p, kLoadCutShort, "its compressed cells end after %zu of %zu", cell,
                           total);
        const int kind = data[at] >> kRunKindShift;
        const size_t length = (data[at] & kRunLengthBits) + 1u;
        ++at;
        if (size - at < RunBytes(kind, length))
            return PIC_Why(p, kLoadCutShort,
                           "its compressed cells end inside a run, after %zu of %zu", cell, total);
        const uint8_t* run = data + at;
        at += RunBytes(kind, length);
        for (size_t i = 0; i < length; ++i, ++cell) {
            if (cell == total)
                return PIC_Why(p, kLoadCutShort,
                               "a run of its compressed cells goes past the last one");
            WORD_U& c = p->cells[cell];
            switch (kind) {
                case kRunPlain:
                    c.byte.lower = run[2 * i];
                    c.byte.upper = run[2 * i + 1];
                    break;
                case kRunCharacter:
                    c.byte.lower = run[0];
                    c.byte.upper = run[1 + i];
                    break;
                case kRunAttribute:
                    c.byte.upper = run[0];
                    c.byte.lower = run[1 + i];
                    break;
                default:
                    c.byte.lower = run[0];
                    c.byte.upper = run[1];
                    break;
            }
        }
    }
    return kLoadOk;
}

}  // namespace

int XBIN_Load(const uint8_t* art, size_t size, const SAUCEINFO_T&, ARTPICTURE_T* p) {
    if (size < kHeaderBytes || std::memcmp(art, kSignature, sizeof kSignature) != 0)
        return PIC_Why(p, kLoadDamaged, "it does not begin with an XBin header");
    const int width = static_cast<int>(PIC_Word(art + 5));
    const int height = static_cast<int>(PIC_Word(art + 7));
    const int fontHeight = art[9];
    const uint8_t flags = art[10];
    if (width == 0 || width > kMostColumns)
        return PIC_Why(p, kLoadDamaged, "its XBin header gives a width of %d (1 to %d)", width,
                       kMostColumns);
    if (height == 0) return PIC_Why(p, kLoadDamaged, "its XBin header gives a height of 0");
    if (fontHeight < 1 || fontHeight > kMostGlyphHeight)
        return PIC_Why(p, kLoadDamaged, "its XBin header gives a font height of %d (1 to %d)",
                       fontHeight, kMostGlyphHeight);
    size_t at = kHeaderBytes;
    if (flags & kHasPalette) {
        if (size - at < kPaletteBytes) return PIC_Why(p, kLoadDamaged, "its palette is cut short");
        PIC_Palette(p, art + at);
        at += kPaletteBytes;
    }
    if (flags & kHasFont) {
        const int glyphs = flags & k512Characters ? 512 : 256;
        const size_t fontBytes = static_cast<size_t>(glyphs) * fontHeight;
        if (size - at < fontBytes) return PIC_Why(p, kLoadDamaged, "its font is cut short");
        PIC_Font(p, fontHeight, glyphs, art + at);
        at += fontBytes;
    } else {
        // Without a font of its own, the ROM's of its height; the VGA's 8x16 for any other.
        p->font.height = fontHeight == 8 || fontHeight == 14 ? fontHeight : 16;
    }
    p->ice = (flags & kNonBlink) != 0;
    p->dots = kFontDots;
    if (const int result = PIC_Cells(p, width, height); result != kLoadOk) return result;
    p->drawn = height;
    if (flags & kCompressed) return Decompress(art + at, size - at, p);
    const size_t want = p->cells.size() * sizeof(WORD_U);
    const size_t have = size - at < want ? size - at : want;
    std::memcpy(static_cast<void*>(p->cells.data()), art + at, have);
    if (have < want)
        return PIC_Why(p, kLoadCutShort, "its cells end after %zu of %zu", have / sizeof(WORD_U),
                       p->cells.size());
    return kLoadOk;
}

}  // namespace artview
