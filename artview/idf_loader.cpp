// iCEDraw IDF: "\x04" "1.4", the corners of the picture (x1, y1, x2, y2, 16 bits each),
// then its cells row by row, where the pair 1, 0 begins a run (a 16-bit count, then the
// character and attribute it repeats); the file ends in an 8x16 font of 256 glyphs and
// the palette (16 colours of three 6-bit values). Shown in iCE colours.
#include "artview/art_loaders.h"

namespace artview {

namespace {

constexpr size_t kHeaderBytes = 12;
constexpr size_t kPaletteBytes = kPaletteColours * 3;
constexpr size_t kTrailerBytes = kFileFontBytes + kPaletteBytes;
constexpr uint8_t kRunCharacter = 1, kRunAttribute = 0;
constexpr size_t kRunBytes = 6;

// Cells of `data` (without header and trailer), runs unfolded, into `cells` when it is not
// null, `count` of them at most; returns how many the data hold. *cut: a run is cut off by
// the end of the data, which ends them there.
long long Unfold(const uint8_t* data, size_t size, WORD_U* cells, long long count, bool* cut) {
    long long n = 0;
    *cut = false;
    for (size_t at = 0; at + 1 < size;) {
        if (data[at] == kRunCharacter && data[at + 1] == kRunAttribute) {
            if (size - at < kRunBytes) {
                *cut = true;
                break;
            }
            const long long run = PIC_Word(data + at + 2);
            for (long long i = 0; cells && i < run && n + i < count; ++i) {
                cells[n + i].byte.lower = data[at + 4];
                cells[n + i].byte.upper = data[at + 5];
            }
            n += run;
            at += kRunBytes;
        } else {
            if (cells && n < count) {
                cells[n].byte.lower = data[at];
                cells[n].byte.upper = data[at + 1];
            }
            ++n;
            at += 2;
        }
    }
    return n;
}

}  // namespace

int IDF_Load(const uint8_t* art, size_t size, const SAUCEINFO_T&, ARTPICTURE_T* p) {
    if (size < kHeaderBytes) return PIC_Why(p, kLoadDamaged, "its IDF header is cut short");
    const int x1 = static_cast<int>(PIC_Word(art + 4));
    const int x2 = static_cast<int>(PIC_Word(art + 8));
    if (x2 < x1 || x2 - x1 + 1 > kMostColumns)
        return PIC_Why(p, kLoadDamaged, "its IDF header gives columns %d to %d", x1, x2);
    if (size < kHeaderBytes + kTrailerBytes)
        return PIC_Why(p, kLoadDamaged, "its font and palette are cut short");
    const uint8_t* data = art + kHeaderBytes;
    const size_t dataBytes = size - kHeaderBytes - kTrailerBytes;
    PIC_Font(p, 16, 256, data + dataBytes);
    PIC_Palette(p, data + dataBytes + kFileFontBytes);
    p->ice = 1;
    p->dots = kFontDots;
    const int columns = x2 - x1 + 1;
    bool cut = false;
    const long long cells = Unfold(data, dataBytes, nullptr, 0, &cut);
    // The rows the cells reach, a last row they only begin included.
    const long long rows = cells > 0 ? (cells + columns - 1) / columns : 0;
    if (rows == 0) return PIC_Why(p, kLoadDamaged, "it holds no cells");
    if (const int result = PIC_Cells(p, columns, rows); result != kLoadOk) return result;
    p->drawn = p->lines;
    Unfold(data, dataBytes, p->cells.data(), static_cast<long long>(p->cells.size()), &cut);
    if (cut) return PIC_Why(p, kLoadCutShort, "its last run of cells is cut short");
    return kLoadOk;
}

}  // namespace artview
