// The music intro's stored data: the picture shown while the song plays and the text
// printed when it ends. Made at build time from the sources in data/songintro.
#pragma once

#include <cstddef>
#include <cstdint>

namespace songintro {

// 100 rows of 80 cells, a character byte and an attribute byte each; rows 0 to 23 hold
// the picture, the rest are blank (20h, 0Fh). The first 4000 bytes are the screen.
extern const uint8_t IMAGEDATA[];
// 271 bytes: the end text for DOS output, through its '$' (ENDTEXT_LENGTH bytes), then NULs.
extern const uint8_t ENDTEXT[];
extern const size_t ENDTEXT_LENGTH;

}  // namespace songintro
