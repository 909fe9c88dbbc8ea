// Code page 437 and Unicode, both ways, with the glyphs of the control range (a smiling
// face for 1, a note for 13, ...) as a screen shows them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine/pc_constants.h"

namespace pc {

char32_t cp437_to_unicode(uint8_t c);
// The CP437 code of a Unicode character, or -1.
int unicode_to_cp437(char32_t u);
void append_utf8(std::string& out, char32_t u);
// Decodes UTF-8 to CP437 bytes ('?' where a character has none).
std::string utf8_to_cp437(const std::string& utf8);
std::string cp437_to_utf8(const std::string& bytes);
// The first `rows` rows of a colour text buffer as UTF-8 lines, each ended by '\n'.
std::string screen_text(const uint8_t* text_buffer, int rows = kRows);

}  // namespace pc
