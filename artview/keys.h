// The keyboard as every key-driven loop of the viewer reads it: whole BIOS key words.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace artview {

// A BIOS key word: scan code in the high byte, character code in the low byte.
using KEY_T = uint16_t;

constexpr KEY_T kEnter = pc::kKeyEnter;
constexpr KEY_T kEsc = pc::kKeyEsc;
constexpr KEY_T kHome = pc::kKeyHome;
constexpr KEY_T kUp = pc::kKeyUp;
constexpr KEY_T kPgUp = pc::kKeyPgUp;
constexpr KEY_T kLeft = pc::kKeyLeft;
constexpr KEY_T kRight = pc::kKeyRight;
constexpr KEY_T kEnd = pc::kKeyEnd;
constexpr KEY_T kDown = pc::kKeyDown;
constexpr KEY_T kPgDn = pc::kKeyPgDn;

// Waits for a key and returns its word; nothing is echoed.
KEY_T GetKey();

}  // namespace artview
