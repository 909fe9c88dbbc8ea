// PCBoard display files: text in code page 437 whose colours are set by @X and two hex
// digits (background, then foreground: the attribute byte as written); @CLS@ clears the
// screen and @POS:nn@ moves to column nn. Every other @ macro is the board's, filled in
// when a caller sees the file, and is shown as written. Lines end as in plain text.
#include <cstring>

#include "artview/art_grid.h"
#include "artview/art_loaders.h"

namespace artview {

namespace {

constexpr char kClear[] = "@CLS@";
constexpr char kPosition[] = "@POS:";
constexpr size_t kMostPositionDigits = 3;

int HexDigit(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool StartsWith(const uint8_t* at, size_t left, const char* word) {
    const size_t length = std::strlen(word);
    return left >= length && std::memcmp(at, word, length) == 0;
}

// The bytes a code at `at` takes (0: it is no code of ours) and what it does to the grid.
size_t Code(const uint8_t* at, size_t left, ARTGRID_T& g, uint8_t& attr) {
    if (left >= 4 && at[1] == 'X' && HexDigit(at[2]) >= 0 && HexDigit(at[3]) >= 0) {
        attr = static_cast<uint8_t>(HexDigit(at[2]) << 4 | HexDigit(at[3]));
        return 4;
    }
    if (StartsWith(at, left, kClear)) {
        GRID_Clear(g);
        return sizeof kClear - 1;
    }
    if (!StartsWith(at, left, kPosition)) return 0;
    size_t digits = 0;
    int column = 0;
    const size_t start = sizeof kPosition - 1;
    while (digits < kMostPositionDigits && start + digits < left && at[start + digits] >= '0' &&
           at[start + digits] <= '9')
        column = column * 10 + (at[start + digits++] - '0');
    if (digits == 0 || start + digits >= left || at[start + digits] != '@') return 0;
    // Columns count from 1; one past the row's end is its last.
    g.x = column < 1 ? 0 : column > g.columns ? g.columns - 1 : column - 1;
    return start + digits + 1;
}

}  // namespace

int PCB_Load(const uint8_t* art, size_t size, const SAUCEINFO_T& sauce, ARTPICTURE_T* p) {
    ARTGRID_T g;
    int crLines = 0;
    size = TEXT_Start(g, p, sauce, art, size, &crLines);
    uint8_t attr = kStartAttr;
    for (size_t at = 0; at < size && !g.full;) {
        const uint8_t c = art[at];
        if (c == '@') {
            if (const size_t taken = Code(art + at, size - at, g, attr); taken > 0) {
                at += taken;
                continue;
            }
        }
        ++at;
        if (!GRID_LineControl(g, c, crLines)) GRID_Put(g, c, attr);
    }
    return GRID_Finish(g, sauce);
}

}  // namespace artview
