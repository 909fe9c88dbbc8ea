// The setup menus' record and its two operations: a menu drawn centred on the screen and
// run with the arrow keys.
#pragma once

#include <cstdint>

namespace songintro {

constexpr int kMenuItems = 8;

struct TMenu {
    const char* Title;              // centred on the top border
    int16_t Option;                 // the selected item; keeps the last choice for the whole run
    const char* Items[kMenuItems];  // ended by the first null or after eight
};

// Result of DoMenu.
enum : int {
    kMenuEnter = 0,
    kMenuEsc = 1,
};

// The box with its title and items, centred; nothing else on the screen is touched.
void DrawMenu(const TMenu* Menu);
// Up and Down move the selection (no wrap-around), the menu redrawn at the start of a
// retrace after every key, until Enter (kMenuEnter) or Esc (kMenuEsc, the selection
// back to what it was).
int DoMenu(TMenu* Menu);

}  // namespace songintro
