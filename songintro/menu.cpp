/*
 * Draws a menu as a framed box sized by its widest text and lets the arrow keys change its Option.
 * DoMenu redraws the whole menu before each key it waits for, so the highlight follows Option with
 * no separate erase step. The choice stays in the caller's record.
 */
#include "songintro/menu.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "songintro/textui.h"

namespace songintro {
namespace {

constexpr int kSidePadding = 6;  // frame, blanks and room around the widest text
constexpr uint8_t kFrameColor = pc::kBlue;
constexpr uint8_t kTitleColor = pc::kCyan;
constexpr uint8_t kSelectedColor = pc::kLightCyan;
constexpr uint16_t kEnter = pc::kCharEnter;
constexpr uint16_t kEsc = pc::kCharEsc;

int ItemCount(const TMenu* Menu) {
    int n = 0;
    while (n < kMenuItems && Menu->Items[n] != nullptr) ++n;
    return n;
}

}  // namespace

void DrawMenu(const TMenu* Menu) {
    const int n = ItemCount(Menu);
    int L = StrLen(Menu->Title);
    for (int i = 0; i < n; ++i) L = std::max(L, StrLen(Menu->Items[i]));
    const int W = L + kSidePadding;
    const int H = n + 2;
    // With a widest text of 20 on 80 columns, W is 26, X is 27 and the right edge is column 52.
    const int X = (pc::kColumns - W) / 2;
    const int Y = (pc::kRows - H) / 2;
    DrawBox(X, Y, X + W - 1, Y + H - 1, &SingleFrame, kFrameColor);
    // Drawn after the box, since it lies on the top border.
    DrawText(X + (W - StrLen(Menu->Title)) / 2, Y, Menu->Title, kTitleColor);
    for (int i = 0; i < n; ++i) {
        DrawText(X + (W - StrLen(Menu->Items[i])) / 2, Y + 1 + i, Menu->Items[i],
                 i == Menu->Option ? kSelectedColor : kFrameColor);
    }
}

int DoMenu(TMenu* Menu) {
    const int16_t OptionAtEntry = Menu->Option;
    uint16_t Key;
    do {
        WaitVR();
        DrawMenu(Menu);
        Key = ReadKey();
        if (Key == pc::kKeyUp) {
            if (Menu->Option > 0) --Menu->Option;
        } else if (Key == pc::kKeyDown) {
            // The bound is tested first: at item 7 there is no Items[8] to look at.
            if (Menu->Option < kMenuItems - 1 && Menu->Items[Menu->Option + 1] != nullptr)
                ++Menu->Option;
        }
    } while (Key != kEnter && Key != kEsc);
    if (Key == kEsc) {
        Menu->Option = OptionAtEntry;
        return kMenuEsc;
    }
    return kMenuEnter;
}

}  // namespace songintro
