#include "appform/stored_screens.h"

#include "platform/console.h"

namespace appform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

void ShowScreen(const uint8_t* screen) {
    pc::copy_to_screen(1, 1, kScreenColumns, kScreenRows, screen);
}

}  // namespace appform
