// The numbers of a RIP command: base-36 digits at fixed places in the command text.
#pragma once

#include <cstdint>
#include <string_view>

namespace ripview {

// The base-36 value of a text of up to five digits; a character outside the digit
// alphabet counts as -1 at its place, an empty text is 0.
int32_t DecodeNumber(std::string_view text);

// The number of at most `width` digits at the 1-based `position` of the command text s;
// a position past the end reads as 0. The low 16 bits, as the commands take them.
uint16_t ArgAt(std::string_view s, int position, int width);

// The same, as a signed coordinate or count.
inline int16_t SignedArgAt(std::string_view s, int position, int width) {
    return static_cast<int16_t>(ArgAt(s, position, width));
}

}  // namespace ripview
