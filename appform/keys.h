// Keys as the byte-wise key reader delivers them: characters as their code page 437 codes,
// an extended key as 0 followed by its scan code (pc::kChar*, pc::kScan*).
#pragma once

#include "platform/keyboard.h"

namespace appform {

// One whole key: a character code, or for an extended key the 0 and its scan code both.
inline void DiscardKey() {
    if (pc::read_key_byte() == pc::kCharExtended) pc::read_key_byte();
}

}  // namespace appform
