// The music intro's stored data from readable sources: the picture (a grid of characters
// and a grid of colour letters) and the end text (five lines and a date), written as the
// C++ tables the program carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace introdata {

constexpr int kColumns = 80;
constexpr int kPictureRows = 24;  // rows 0 to 23 hold the picture
constexpr int kImageRows = 100;   // the rest are blank cells
constexpr size_t kImageBytes = size_t(kImageRows) * kColumns * 2;
constexpr uint8_t kBlankCharacter = 0x20;
constexpr uint8_t kBlankAttribute = 0x0F;
constexpr size_t kEndTextBytes = 271;  // the text through its '$', then NULs
constexpr size_t kEndTextLines = 5;

// The attributes the picture may use: no blink bit, so text mode 3 shows it as drawn.
constexpr uint8_t kPictureAttributes[] = {0x01, 0x03, 0x09, 0x0B, 0x0F, 0x11,
                                          0x13, 0x1B, 0x31, 0x33, 0x3B};

// The 16000 bytes of the picture from its source; false with `error` set ("line 7: ...").
bool read_picture(const std::string& source, std::vector<uint8_t>* image, std::string* error);

// The end text from its source, through the '$' that ends it (at most 270 bytes).
bool read_end_text(const std::string& source, std::vector<uint8_t>* text, std::string* error);

// The C++ source defining songintro::IMAGEDATA, ENDTEXT and ENDTEXT_LENGTH.
std::string cpp_source(const std::vector<uint8_t>& image, const std::vector<uint8_t>& text);

}  // namespace introdata
