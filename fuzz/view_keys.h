// The keys a fuzz input moves a picture's view with: each byte one of the eight keys the
// scroller acts on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/keyboard.h"

namespace fuzz {

inline std::vector<uint16_t> ViewKeys(const uint8_t* bytes, size_t count) {
    static constexpr uint16_t kKeys[] = {pc::kKeyLeft, pc::kKeyRight, pc::kKeyUp,   pc::kKeyDown,
                                         pc::kKeyHome, pc::kKeyEnd,   pc::kKeyPgUp, pc::kKeyPgDn};
    std::vector<uint16_t> keys;
    for (size_t i = 0; i < count; ++i) keys.push_back(kKeys[bytes[i] % std::size(kKeys)]);
    return keys;
}

}  // namespace fuzz
