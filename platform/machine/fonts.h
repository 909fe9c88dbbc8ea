// The VGA's code page 437 fonts, compiled in from Debian's console fonts at build time.
#pragma once

#include <cstdint>

namespace pc {

extern const uint8_t kFont8x16[256 * 16];  // text mode
extern const uint8_t kFont8x14[256 * 14];  // teletype in EGA graphics mode
extern const uint8_t kFont8x8[256 * 8];    // the graphics interface's bitmap font

}  // namespace pc
