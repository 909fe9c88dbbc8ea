/*
 * Feeds short strings of ANSI art to the renderer and checks the character and attribute bytes of
 * the screen image it gives back. A table covers the escape sequences, one cell to a case, while
 * separate tests cover the bottom edge of the screen and the image written out as C++ source.
 * Every render starts from a fresh screen, so no case depends on another.
 */
#include "ansiscreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Cursor sequences count from 1 and give the row first, so "\x1b[5;10H" lands on x 9, y 4.
struct Cell {
    int x, y;  // 0-based
    uint8_t ch, attr;
};

// Cells lie row by row, two bytes each, character first: with 80 columns, (0, 1) is at byte 160
// and its attribute at 161.
uint8_t char_at(const ansiscreen::Image& image, int x, int y) {
    return image[(y * ansiscreen::kColumns + x) * 2];
}
uint8_t attr_at(const ansiscreen::Image& image, int x, int y) {
    return image[(y * ansiscreen::kColumns + x) * 2 + 1];
}

struct Case {
    const char* name;
    std::string art;
    Cell expect;
};

// An attribute holds the foreground in bits 0-3 (bit 3 is bold), the background in bits 4-6 and
// blink in bit 7. ANSI numbers colours in another order than the PC: 5;33;44 gives blink 0x80,
// blue 0x10 and brown 0x06, together 0x96.
const Case cases[] = {
    {"plain text starts light grey on black", "A", {0, 0, 'A', 0x07}},
    {"bold red foreground", "\x1b[1;31mA", {0, 0, 'A', 0x0C}},
    {"background and blink", "\x1b[5;33;44mA", {0, 0, 'A', 0x96}},
    {"reverse (7) is not shown: the colours stay", "\x1b[32;41;7mA", {0, 0, 'A', 0x42}},
    {"reset returns to light grey", "\x1b[1;31m\x1b[0mA", {0, 0, 'A', 0x07}},
    {"bare m changes nothing", "\x1b[1;31m\x1b[mA", {0, 0, 'A', 0x0C}},
    {"H puts row then column", "\x1b[5;10HA", {9, 4, 'A', 0x07}},
    {"f is the same as H", "\x1b[2;3fA", {2, 1, 'A', 0x07}},
    {"H without parameters homes", "xyz\x1b[HA", {0, 0, 'A', 0x07}},
    {"C moves right, D left", "\x1b[10C\x1b[3DA", {7, 0, 'A', 0x07}},
    {"B moves down, A up", "\x1b[5B\x1b[2AA", {0, 3, 'A', 0x07}},
    {"A stops at the top", "\x1b[9AA", {0, 0, 'A', 0x07}},
    {"C stops at the last column", "\x1b[200CA", {79, 0, 'A', 0x07}},
    {"save and restore", "\x1b[3;4H\x1b[s\x1b[10;10H\x1b[uA", {3, 2, 'A', 0x07}},
    {"CR LF starts the next row", "ab\r\nA", {0, 1, 'A', 0x07}},
    {"LF alone also starts at column 1", "ab\nA", {0, 1, 'A', 0x07}},
    {"80 characters wrap to the next row", std::string(80, '.') + "A", {0, 1, 'A', 0x07}},
    {"K clears to the row end (the CR is dropped), leaving blanks in light grey",
     "xxxx\r\x1b[2C\x1b[44m\x1b[K",
     {7, 0, ' ', 0x07}},
    {"2J clears and homes the cursor", "xyz\x1b[41m\x1b[2JA", {0, 0, 'A', 0x47}},
    {"2J clears to blanks in light grey", "xyz\x1b[41m\x1b[2J", {0, 0, ' ', 0x07}},
    {"CP437 bytes are kept as glyphs", "\xdb\xb0", {1, 0, 0xB0, 0x07}},
    {"0x1A ends the art",
     "A\x1a"
     "B",
     {1, 0, ' ', 0x07}},
    {"a private sequence is read to its final byte", "\x1b[?7hA", {0, 0, 'A', 0x07}},
    {"ESC not followed by [ is a glyph", "\x1bX", {1, 0, 'X', 0x07}},
    {"bright foreground codes 90-97 are ignored", "\x1b[94mA", {0, 0, 'A', 0x07}},
};

TEST(AnsiScreen, Cases) {
    for (const Case& c : cases) {
        ansiscreen::Image image = ansiscreen::render(c.art);
        EXPECT_EQ(char_at(image, c.expect.x, c.expect.y), c.expect.ch) << c.name;
        EXPECT_EQ(attr_at(image, c.expect.x, c.expect.y), c.expect.attr) << c.name;
    }
}

TEST(AnsiScreen, ClipDropsTextBelowTheLastRow) {
    // Z and 79 dots fill row 25 exactly. Scrolling would lift Z to row 23, and wrapping to the top
    // would put a letter at (0, 0).
    std::string art = "\x1b[25;1HZ" + std::string(79, '.') + "below";
    ansiscreen::Image image = ansiscreen::render(art);
    EXPECT_EQ(char_at(image, 0, 24), 'Z');
    EXPECT_EQ(char_at(image, 0, 0), ' ');
    EXPECT_EQ(char_at(image, 0, 23), ' ');
}

TEST(AnsiScreen, ALineFeedOnTheLastRowDropsWhatFollows) {
    std::string art = "top\x1b[25;1Hlast\nnext";
    ansiscreen::Image image = ansiscreen::render(art);
    EXPECT_EQ(char_at(image, 0, 24), 'l');
    EXPECT_EQ(char_at(image, 0, 23), ' ');
    EXPECT_EQ(char_at(image, 0, 0), 't');  // nothing scrolls
}

TEST(AnsiScreen, SourceHoldsEveryByte) {
    ansiscreen::Image image = ansiscreen::render("\x1b[1;31mA");
    std::string source = ansiscreen::cpp_source(image, "kScreen", "demo", "demo.ans");
    EXPECT_NE(source.find("namespace demo {"), std::string::npos);
    EXPECT_NE(source.find("const uint8_t kScreen[4000] = {"), std::string::npos);
    EXPECT_NE(source.find("0x41, 0x0C, 0x20, 0x07"), std::string::npos);
    // 80 x 25 cells of two bytes make 4000; a "0x" anywhere else in the source would upset the
    // count.
    size_t count = 0;
    for (size_t at = source.find("0x"); at != std::string::npos; at = source.find("0x", at + 1))
        ++count;
    EXPECT_EQ(count, 4000u);
}

}  // namespace
