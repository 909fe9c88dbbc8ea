// The tests' stand-in for the intro's stored data, laid out as the program expects it:
// the picture (100 rows of 80 cells) and the end text for DOS output.
#pragma once

#include <cstddef>
#include <cstdint>

namespace songintro {

extern const uint8_t IMAGEDATA[];
extern const uint8_t ENDTEXT[];
extern const size_t ENDTEXT_LENGTH;

}  // namespace songintro
