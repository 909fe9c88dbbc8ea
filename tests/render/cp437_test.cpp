/*
 * Checks the conversions between code page 437 bytes, Unicode and UTF-8, and the text dump of a
 * screen built on them. Single codes come first, both ways, then whole strings with malformed
 * input, and last a hand-filled screen read back as lines. Codes below 32 have two meanings, a
 * glyph on the screen and a control in text, and the tests hold the conversions to both.
 */
#include "platform/machine/cp437.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"

namespace pc {
namespace {

// Codes below 32 travel as their glyphs: 0x0D becomes a music note and comes back as 0x0D. Code 0
// is left out of the loop because it turns into a space and cannot return.
TEST(Cp437, EveryCodeRoundTrips) {
    for (int c = 1; c < 256; ++c) {
        const char32_t u = cp437_to_unicode(static_cast<uint8_t>(c));
        EXPECT_EQ(unicode_to_cp437(u), c) << std::hex << c;
        const std::string byte(1, static_cast<char>(c));
        EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(byte)), byte) << std::hex << c;
    }
    // Code 0 shows as a blank, and a blank reads back as a space.
    EXPECT_EQ(cp437_to_unicode(0), U' ');
    EXPECT_EQ(cp437_to_utf8(std::string(1, '\0')), " ");
}

TEST(Cp437, GlyphsAsTheScreenShowsThem) {
    struct Case {
        uint8_t code;
        char32_t u;
    };
    const Case cases[] = {{0x01, U'☺'}, {0x0D, U'♪'}, {0x10, U'►'}, {0x1F, U'▼'},
                          {'A', U'A'},  {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x9E, U'₧'},
                          {0xB3, U'│'}, {0xC9, U'╔'}, {0xDB, U'█'}, {0xE1, U'ß'},
                          {0xE6, U'µ'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U'\u00A0'}};
    for (const Case& c : cases) EXPECT_EQ(cp437_to_unicode(c.code), c.u) << std::hex << int(c.code);
}

// Controls and 0x7F map to themselves although the glyphs of those codes map there too. -1 means
// that no code exists, which keeps it apart from 0, a valid answer.
TEST(Cp437, UnicodeToCode) {
    EXPECT_EQ(unicode_to_cp437(U'\n'), '\n') << "controls stand for themselves";
    EXPECT_EQ(unicode_to_cp437(U'\t'), '\t');
    EXPECT_EQ(unicode_to_cp437(0), 0);
    EXPECT_EQ(unicode_to_cp437(0x7F), 0x7F);
    EXPECT_EQ(unicode_to_cp437(U' '), 0x20);
    EXPECT_EQ(unicode_to_cp437(U'€'), -1);
    EXPECT_EQ(unicode_to_cp437(U'中'), -1);
    EXPECT_EQ(unicode_to_cp437(0x10FFFF), -1);
}

TEST(Cp437, Utf8Decoding) {
    struct Case {
        const char* name;
        std::string utf8, cp437;
    };
    const Case cases[] = {
        {"ASCII", "Hello\r\n", "Hello\r\n"},
        {"two, three bytes", "é╔═╗", "\x82\xC9\xCD\xBB"},
        {"no code for it", "a€b\xF0\x9F\x98\x80", "a?b?"},
        {"truncated at the end", "a\xC3", "a?"},
        {"stray continuation", "\x80x", "?x"},
        {"overlong", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"bad byte", "a\xFFz", "a?z"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.name;
}

TEST(Cp437, AppendUtf8EncodesEveryLength) {
    std::string s;
    // These characters take one, two, three and four bytes in turn.
    for (char32_t u : {U'A', U'é', U'│', U'😀'}) append_utf8(s, u);
    EXPECT_EQ(s, "Aé│😀");
}

TEST(Cp437, ScreenTextIs25FullLines) {
    Screen screen;  // all zero: blanks
    const std::string hello = "\xC9\xCD Hi \x01";
    // A cell is two bytes, character then attribute, hence the factor 2. The seven characters
    // start at column 75 of row 2, so five fit there and the last two run on into row 3.
    for (size_t i = 0; i < hello.size(); ++i) screen.text[(2 * kColumns + 75 + i) * 2] = hello[i];
    screen.text[(24 * kColumns + 79) * 2] = 'Z';
    screen.text[(24 * kColumns + 79) * 2 + 1] = 'Q';  // attributes are not text
    const std::string text = screen_text(screen.text.data());

    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
        lines.push_back(text.substr(from, nl - from));
    }
    // An assertion that stops the test, as is the next one, because the checks below index into
    // lines.
    ASSERT_EQ(from, text.size()) << "every line ends with a newline";
    ASSERT_EQ(lines.size(), 25u);
    // Box characters take several bytes in UTF-8, so each line is turned back to one byte a cell
    // before it is measured.
    for (const std::string& line : lines) EXPECT_EQ(utf8_to_cp437(line).size(), 80u);
    EXPECT_EQ(lines[0], std::string(80, ' '));
    EXPECT_EQ(lines[2], std::string(75, ' ') + "╔═ Hi");
    EXPECT_EQ(lines[3], " ☺" + std::string(78, ' ')) << "row-major cells, 80 a row";
    EXPECT_EQ(lines[24], std::string(79, ' ') + "Z");
}

}  // namespace
}  // namespace pc
