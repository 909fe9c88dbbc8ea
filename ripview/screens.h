// The two stored text screens, crunched at build time from the ANSI art in data/ripview.
#pragma once

#include <cstdint>

namespace ripview {

extern const uint8_t MainScreen[];  // all 25 rows: the logo, the key hint, the list panel
extern const unsigned MainScreenLength;
extern const uint8_t HelpScreen[];  // rows 1 to 11: the help box over the logo
extern const unsigned HelpScreenLength;

}  // namespace ripview
