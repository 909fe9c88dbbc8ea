// The tests' stand-in for the intro's data: a picture of a title on row 0 in attribute
// 0Bh, every other cell 0, and a short end text of the shape the program prints: five
// lines, a lone LF, a date line, three lone LFs, the '$'.
#include "songintro/intro_data.h"

namespace songintro {

const uint8_t IMAGEDATA[16000] = {'S', 0x0B, 'T', 0x0B, 'A', 0x0B, 'N', 0x0B, 'D', 0x0B,
                                  '-', 0x0B, 'I', 0x0B, 'N', 0x0B};

const uint8_t ENDTEXT[271] =
    "Stand-in song\r\nby the tests\r\nno contact\r\nsound kit\r\ngreetings\r\n\n2026-12-23\n\n\n$";
const size_t ENDTEXT_LENGTH = 78;

}  // namespace songintro
