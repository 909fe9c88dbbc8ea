// Plain text (.ASC, .NFO, .DIZ, .TXT): code page 437 as DOS's TYPE shows it, light grey on
// black, every byte a character but the line ends and TAB, which goes to the next multiple
// of 8. Lines end in LF or CR LF, a CR of its own is dropped as a text-mode read drops it;
// a file without any LF is one of CR-only lines, as old Macintosh editors wrote them.
#include <cstring>

#include "artview/art_grid.h"
#include "artview/art_loaders.h"

namespace artview {

namespace {

constexpr uint8_t kEndOfText = 0x1A;
constexpr uint8_t kLineFeed = 0x0A;

}  // namespace

size_t TEXT_Start(ARTGRID_T& g, ARTPICTURE_T* p, const SAUCEINFO_T& sauce, const uint8_t* art,
                  size_t size, int* crLines) {
    const void* end = size > 0 ? std::memchr(art, kEndOfText, size) : nullptr;
    if (end) size = static_cast<size_t>(static_cast<const uint8_t*>(end) - art);
    *crLines = size > 0 && std::memchr(art, kLineFeed, size) == nullptr;
    GRID_Start(g, p, sauce, 0);
    p->ice = sauce.ice;
    p->dots = sauce.letterSpacing;
    return size;
}

int TEXT_Load(const uint8_t* art, size_t size, const SAUCEINFO_T& sauce, ARTPICTURE_T* p) {
    ARTGRID_T g;
    int crLines = 0;
    size = TEXT_Start(g, p, sauce, art, size, &crLines);
    for (size_t at = 0; at < size && !g.full; ++at)
        if (!GRID_LineControl(g, art[at], crLines)) GRID_Put(g, art[at], kStartAttr);
    return GRID_Finish(g, sauce);
}

}  // namespace artview
