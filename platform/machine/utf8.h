// UTF-8 read one character at a time, strictly: overlong forms, surrogates and code points
// past U+10FFFF are malformed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc {

// Decodes the character at `s[i]`, moving `i` past it; -1 for a malformed sequence (then
// `i` moves one byte on).
int64_t decode_utf8(std::string_view s, size_t& i);

}  // namespace pc
