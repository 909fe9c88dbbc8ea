// The keyboard as every key-driven loop of the viewer reads it: whole BIOS key words, as
// the keyboard service names them (pc::kKeyEnter, pc::kKeyEsc, pc::kKeyUp, ...).
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace artview {

// A BIOS key word: scan code in the high byte, character code in the low byte.
using KEY_T = uint16_t;

// Waits for a key and returns its word; nothing is echoed.
KEY_T GetKey();

}  // namespace artview
