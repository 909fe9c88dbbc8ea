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

enum class Bottom {
    Clip,    // text and moves below row 25 are dropped; the image keeps its top rows
    Scroll,  // a line feed or wrap on row 25 scrolls the image up one row
};

// Interprets `art` as an ANSI screen: SGR 0 1 5 7 22 25 27 30-37 40-47 90-97 100-107, cursor
// moves A B C D H f, s u, K (0 1 2), J (0 1 2), CR, LF, TAB, wrap after column 80. Every
// other byte is a code page 437 glyph. The first 0x1A byte (the end-of-file mark before a
// metadata record) ends the art. Cells start as blanks in light grey on black.
Image render(std::string_view art, Bottom bottom = Bottom::Clip);

// A C++ source that defines `const uint8_t symbol[4000]` (external linkage) holding `image`,
// inside `name_space` when that is not empty. `origin` names the source in a comment.
std::string cpp_source(const Image& image, std::string_view symbol, std::string_view name_space,
                       std::string_view origin);

}  // namespace ansiscreen
