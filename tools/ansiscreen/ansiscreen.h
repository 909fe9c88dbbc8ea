// ANSI art to an 80x25 screen image: the 4000 bytes of the colour text buffer (character,
// attribute, row-major from the top-left cell), as a program copies it to the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ansiscreen {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kImageBytes = kColumns * kRows * 2;
constexpr uint8_t kBlankChar = ' ';
constexpr uint8_t kStartAttr = 0x07;  // light grey on black

using Image = std::array<uint8_t, kImageBytes>;

// Interprets `art` with the viewer's own ANSI interpreter on an 80x25 picture, so a stored
// screen shows exactly what artview shows of the same file: the file is read as in text
// mode (CR bytes dropped, the first 0x1A, the end-of-file mark before a metadata record,
// ends it), text and moves below row 25 are dropped. A cell the art leaves empty (character
// 0 on black, as the viewer's buffer starts and as its clears leave it) becomes a blank in
// light grey on black, what the programs' screens are cleared to, so a cursor over it shows.
Image render(std::string_view art);

// A C++ source that defines `const uint8_t symbol[4000]` (external linkage) holding `image`,
// inside `name_space` when that is not empty. `origin` names the source in a comment.
std::string cpp_source(const Image& image, std::string_view symbol, std::string_view name_space,
                       std::string_view origin);

}  // namespace ansiscreen
