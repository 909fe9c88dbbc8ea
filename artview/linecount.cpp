#include "artview/linecount.h"

#include <climits>

#include "artview/art_text.h"
#include "platform/dos.h"

namespace artview {

namespace {

constexpr unsigned kReadBlock = 64 * 1024;
// No row is below this one: the cursor stops counting there.
constexpr int kAllRows = INT_MAX;

}  // namespace

int ANSI_Follow(const char* filename, uint32_t artLength, int columns, int ice, ANSI_T* end) {
    static uint8_t block[kReadBlock];
    ARTTEXT_T art;
    ANSI_Start(*end, nullptr, columns, kAllRows, ice);
    if (OpenArt(filename, artLength, &art) != pc::kDosOk) return 0;
    for (unsigned done; (done = ReadArt(art, block, kReadBlock)) > 0;) ANSI_Feed(*end, block, done);
    ANSI_Finish(*end);
    CloseArt(art);
    return 1;
}

int ANSI_LineCount(const char* filename, int columns) {
    ANSI_T end;
    if (!ANSI_Follow(filename, UINT32_MAX, columns, 0, &end)) return 1;
    return end.reached > 1 ? end.reached : 1;
}

}  // namespace artview
