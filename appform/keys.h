// Key codes as the byte-wise key reader delivers them: characters as their code page 437
// codes, an extended key as 0 followed by its scan code.
#pragma once

#include "platform/keyboard.h"

namespace appform {

constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;
constexpr int kKeyExtended = 0;
constexpr int kScanUp = 72;
constexpr int kScanDown = 80;

// One whole key: a character code, or for an extended key the 0 and its scan code both.
inline void DiscardKey() {
    if (pc::read_key_byte() == kKeyExtended) pc::read_key_byte();
}

}  // namespace appform
