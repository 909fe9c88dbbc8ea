/*
 * Covers the whole text screen with a stored one, from the top left cell.
 */
#include "appform/stored_screens.h"

#include "platform/console.h"

namespace appform {

void ShowScreen(const uint8_t* screen) {
    pc::copy_to_screen(1, 1, pc::kColumns, pc::kRows, screen);
}

}  // namespace appform
