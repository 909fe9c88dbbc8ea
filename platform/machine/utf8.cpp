/*
 * Builds a code point from the payload bits of the lead byte and six more from each continuation
 * byte, then checks its range.
 */
#include "platform/machine/utf8.h"

namespace pc {

int64_t decode_utf8(std::string_view s, size_t& i) {
    const auto lead = static_cast<uint8_t>(s[i++]);
    if (lead < 0x80) return lead;
    int extra;
    char32_t u;
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, u = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, u = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, u = lead & 0x07, min = 0x10000;
    } else {
        return -1;
    }
    size_t j = i;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= s.size() || (static_cast<uint8_t>(s[j]) & 0xC0) != 0x80) return -1;
        u = (u << 6) | (static_cast<uint8_t>(s[j]) & 0x3F);
    }
    // `min` catches overlong forms: C0 80 decodes to 0, below 0x80, and is refused.
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return -1;
    i = j;
    return u;
}

}  // namespace pc
