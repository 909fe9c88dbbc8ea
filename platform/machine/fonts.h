// The VGA's code page 437 fonts, compiled in at build time from the font tables of the VGA
// BIOS image of Debian's vgabios package.
#pragma once

#include <cstdint>

namespace pc {

extern const uint8_t kFont8x16[256 * 16];  // text mode
extern const uint8_t kFont8x14[256 * 14];  // teletype in EGA graphics mode
extern const uint8_t kFont8x8[256 * 8];    // the graphics interface's bitmap font

}  // namespace pc
