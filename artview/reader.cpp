#include "artview/reader.h"

#include <algorithm>
#include <cstring>

#include "artview/colours.h"
#include "artview/keys.h"
#include "platform/console.h"
#include "platform/video.h"

namespace artview {

namespace {

constexpr uint8_t kReaderAttr = Colours(pc::kLightGrey, pc::kBlack);

// The view's origin after one key; any other key leaves it and only redraws.
void MoveView(KEY_T key, int& x, int& y, int bufwidth, int bufheight) {
    // A page is the screen's rows: 25, or the 43 or 50 of a picture's own text mode.
    const int rows = pc::screen_rows();
    const int bottom = std::max(0, bufheight - rows);
    switch (key) {
        case pc::kKeyLeft:
            if (x > 0) --x;
            break;
        case pc::kKeyRight:
            if (x + pc::kColumns < bufwidth) ++x;
            break;
        case pc::kKeyUp:
            if (y > 0) --y;
            break;
        case pc::kKeyDown:
            if (y + rows < bufheight) ++y;
            break;
        case pc::kKeyHome:
            y = 0;
            break;
        case pc::kKeyEnd:
            y = bottom;
            break;
        case pc::kKeyPgUp:
            y = std::max(0, y - rows);
            break;
        case pc::kKeyPgDn:
            y += rows;
            if (y + rows >= bufheight) y = bottom;
            break;
        default:
            break;
    }
}

}  // namespace

void Reader(const WORD_U* buffer, int bufwidth, int bufheight, int iCEcolor) {
    pc::set_text_attr(kReaderAttr);
    pc::clear_window();
    if (iCEcolor) iCEColorOn();
    int x = 0, y = 0;
    for (;;) {
        PutText(x, y, pc::kColumns, pc::screen_rows(), buffer, bufwidth, bufheight);
        const KEY_T key = GetKey();
        if (key == pc::kKeyEsc) break;
        MoveView(key, x, y, bufwidth, bufheight);
    }
    if (iCEcolor) iCEColorOff();
}

void PutText(int bufx, int bufy, int screenwidth, int screenheight, const WORD_U* buffer,
             int bufcolumns, int bufrows) {
    WORD_U row[pc::kColumns];
    screenwidth = std::clamp(screenwidth, 0, pc::kColumns);
    screenheight = std::clamp(screenheight, 0, pc::screen_rows());
    if (screenwidth == 0) return;
    // The columns of the view that lie inside the picture: from..to of the view, so that
    // bufx + from .. bufx + to - 1 are columns 0 .. bufcolumns - 1.
    const int from = std::clamp(-bufx, 0, screenwidth);
    const int to = std::clamp(bufcolumns - bufx, from, screenwidth);
    for (int i = 0; i < screenheight; ++i) {
        const int r = bufy + i;
        const bool inside = r >= 0 && r < bufrows && to > from;
        for (int c = 0; c < screenwidth; ++c) row[c].word = kOutsideCell;
        if (inside) {
            const WORD_U* cells = buffer + static_cast<long long>(r) * bufcolumns + bufx + from;
            std::memcpy(static_cast<void*>(row + from), cells,
                        static_cast<size_t>(to - from) * sizeof(WORD_U));
        }
        pc::copy_to_screen(1, i + 1, screenwidth, i + 1, row);
    }
}

void iCEColorOn() {
    pc::set_blink(false);
}

void iCEColorOff() {
    pc::set_blink(true);
}

}  // namespace artview
