/*
 * Prints through pc::print with printf formats and reads the characters back from the screen, so
 * that formatting and drawing are checked together. The count that print returns decides how many
 * columns are read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/video.h"

namespace {

std::string screen_row(int y, int length) {
    std::string s;
    for (int x = 1; x <= length; ++x) s += static_cast<char>(pc::read_cell(x, y) & 0xFF);
    return s;
}

// The formats the programs use, printed at the top-left of a cleared screen.
TEST(FormattedOutput, FormatsOfThePrograms) {
    struct Case {
        std::string expected;
        std::string printed;
    };
    // Runs while the table below is being built; each call clears the screen first and returns a
    // copy of the row, so the cases do not mix.
    auto run = [](auto&&... args) {
        pc::set_video_mode(0x03);
        pc::text_window(1, 1, 80, 25);
        const int n = pc::print(args...);
        return screen_row(1, n);
    };
    const Case cases[] = {
        {"LONGNAME.ANS" + std::string(42, ' '), run("%-54.54s", "LONGNAME.ANS")},
        {std::string(54, 'x'), run("%-54.54s", std::string(60, 'x').c_str())},
        {"19960704", run("%04u%02u%02u", 1996u, 7u, 4u)},
        {"Title         Author" + std::string(31, ' ') + "Group" + std::string(15, ' '),
         run("%-14.12s%-37.35s%-20.20s", "Title", "Author", "Group")},
        {"TitleIsTooLo  ", run("%-14.12s", "TitleIsTooLong")},
        {"C:", run("%c:", 'C')},
        {"-42|  7|007", run("%d|%3u|%03d", -42, 7u, 7)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.printed, c.expected);
}

TEST(FormattedOutput, ANulCharacterIsDrawnAsItsGlyph) {
    pc::set_video_mode(0x03);
    pc::text_window(1, 1, 80, 25);
    // The count of 3 shows that the NUL did not end the text.
    EXPECT_EQ(pc::print("a%cb", 0), 3);
    EXPECT_EQ(pc::read_cell(2, 1) & 0xFF, 0);
    EXPECT_EQ(pc::read_cell(3, 1) & 0xFF, 'b');
}

}  // namespace
