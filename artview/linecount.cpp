#include "artview/linecount.h"

#include <climits>

#include "artview/art_text.h"
#include "artview/viewers.h"
#include "platform/dos.h"

namespace artview {

namespace {

constexpr unsigned kReadBlock = 64 * 1024;
// No row is below this one: the cursor stops counting there.
constexpr int kAllRows = INT_MAX;
// No picture holds more cells than its buffer takes, so no more input than that is counted.
constexpr uint32_t kMostInput = kMaxPictureBytes;

}  // namespace

int ANSI_Follow(const char* filename, uint32_t artLength, int columns, int ice, ANSI_T* end,
                int* cut) {
    static uint8_t block[kReadBlock];
    ARTTEXT_T art;
    ANSI_Start(*end, nullptr, columns, kAllRows, ice);
    if (cut) *cut = 0;
    if (OpenArt(filename, artLength, &art) != pc::kDosOk) return 0;
    for (unsigned done; (done = ReadArt(art, block, kReadBlock)) > 0;) ANSI_Feed(*end, block, done);
    ANSI_Finish(*end);
    if (cut) *cut = art.cut;
    CloseArt(art);
    return 1;
}

int ANSI_LineCount(const char* filename, int columns, bool* cut_short) {
    ANSI_T end;
    int cut = 0;
    if (cut_short) *cut_short = false;
    if (!ANSI_Follow(filename, kMostInput, columns, 0, &end, &cut)) return 1;
    if (cut_short) *cut_short = cut != 0;
    return end.reached > 1 ? end.reached : 1;
}

}  // namespace artview
