/*
 * Drives the text console and the teletype through their public calls, then checks what arrived in
 * the screen's cells, its font and text shape, or the pixels of page 0. The tests share the one
 * pc::machine(), so the fixture's SetUp puts back mode 3, the full window, attribute 0x07 and a
 * blank screen before each of its tests. Tests that change something SetUp does not set, such as
 * the number of scan lines or the output pace, have to restore it themselves.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/machine/fonts.h"
#include "platform/machine/machine.h"
#include "platform/video.h"

namespace {

// Takes 1-based screen coordinates, whatever window is set. A cell has its attribute in the high
// byte and its character in the low byte: 0x1E20 is a blank in attribute 0x1E.
uint8_t char_at(int x, int y) {
    return static_cast<uint8_t>(pc::read_cell(x, y) & 0xFF);
}

// Both ends count, so columns 11 to 20 give ten characters. Blanks are kept, so an expected string
// must be padded to the full width.
std::string row_text(int y, int from, int to) {
    std::string s;
    for (int x = from; x <= to; ++x) s += static_cast<char>(char_at(x, y));
    return s;
}

class ConsoleTest : public ::testing::Test {
   protected:
    // The order matters: a clear reaches only the current window and fills it with the current
    // attribute, so both are set first. Each cell then reads 0x0720.
    void SetUp() override {
        pc::set_video_mode(0x03);
        pc::text_window(1, 1, 80, 25);
        pc::set_text_attr(0x07);
        pc::clear_window();
    }
};

// Output inside a window of columns 11-20, rows 5-8: where the cursor ends and what the
// window shows.
struct WindowCase {
    const char* name;
    std::string output;
    int x, y;                  // window-relative cursor afterwards
    int check_row;             // screen row to compare
    const char* row_contents;  // columns 11-20 of that row
};

// The window is 10 columns by 4 rows, and a wrap happens as soon as a row is full, not at the next
// character. Forty digits therefore fill all four rows, the wrap after the last one scrolls, and
// row 8 is blank with the cursor at 1,4. With five lines, r1 is pushed out, so r2 stands on screen
// row 5 and r5 on row 8.
const WindowCase kWindowCases[] = {
    {"ten characters wrap to the next row", "0123456789", 1, 2, 5, "0123456789"},
    {"eleventh character lands on the next row", "0123456789A", 2, 2, 6, "A         "},
    {"LF keeps the column", "abc\ndef", 7, 2, 6, "   def    "},
    {"CR returns to the window's left column", "abcdef\rXY", 3, 1, 5, "XYcdef    "},
    {"BS at the left edge stays", "\b\bZ", 2, 1, 5, "Z         "},
    {"BS moves back one column", "abc\bX", 4, 1, 5, "abX       "},
    {"rows past the bottom scroll the window", "r1\r\nr2\r\nr3\r\nr4\r\nr5", 3, 4, 5, "r2        "},
    {"scrolling keeps the last row", "r1\r\nr2\r\nr3\r\nr4\r\nr5", 3, 4, 8, "r5        "},
    {"a full last row scrolls once", "0123456789012345678901234567890123456789", 1, 4, 8,
     "          "},
};

TEST_F(ConsoleTest, OutputInsideAWindow) {
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, not per table row. Without this call the text of
        // the previous case would still be on the screen.
        SetUp();
        pc::text_window(11, 5, 20, 8);
        pc::put_text(c.output);
        EXPECT_EQ(pc::cursor_column(), c.x);
        EXPECT_EQ(pc::cursor_row(), c.y);
        EXPECT_EQ(row_text(c.check_row, 11, 20), c.row_contents);
        // Nothing outside the window is touched.
        EXPECT_EQ(char_at(10, c.check_row), ' ');
        EXPECT_EQ(char_at(21, c.check_row), ' ');
        EXPECT_EQ(row_text(4, 1, 80), std::string(80, ' '));
        EXPECT_EQ(row_text(9, 1, 80), std::string(80, ' '));
    }
}

// Limits are relative to the window, here 10 by 4, so column 11 and row 5 are the first values
// refused. A refused move changes neither coordinate: {11, 1} does not become 10,1 but leaves the
// cursor at 3,2.
TEST_F(ConsoleTest, CursorMovesOutsideTheWindowAreIgnored) {
    pc::text_window(11, 5, 20, 8);
    pc::move_cursor(3, 2);
    for (auto [x, y] : {std::pair{0, 1}, {11, 1}, {1, 0}, {1, 5}, {-1, -1}}) {
        pc::move_cursor(x, y);
        EXPECT_EQ(pc::cursor_column(), 3);
        EXPECT_EQ(pc::cursor_row(), 2);
    }
    pc::move_cursor(10, 4);
    EXPECT_EQ(pc::cursor_column(), 10);
    EXPECT_EQ(pc::cursor_row(), 4);
}

TEST_F(ConsoleTest, ClearingStaysInsideTheWindowInTheCurrentAttribute) {
    // That is 1999 characters, one short of the full screen: filling the last cell too would wrap
    // and scroll the screen.
    pc::put_text(std::string(80 * 25 - 1, '#'));
    pc::text_window(11, 5, 20, 8);
    pc::set_text_attr(0x1E);
    pc::clear_window();
    EXPECT_EQ(pc::read_cell(11, 5), 0x1E20);
    EXPECT_EQ(pc::read_cell(20, 8), 0x1E20);
    EXPECT_EQ(pc::read_cell(10, 5), 0x0700 | '#');
    EXPECT_EQ(pc::read_cell(21, 8), 0x0700 | '#');
    pc::set_text_attr(0x07);
    pc::move_cursor(4, 2);
    pc::put_text("ab");
    pc::set_text_attr(0x40);
    // Writing "ab" moved the cursor on, so it goes back to window column 4, row 2, which is screen
    // column 14, row 6. The clear runs from there to the window's right edge: column 13 keeps
    // 0x1E, columns 14 to 20 take 0x40, and column 21 keeps its '#'.
    pc::move_cursor(4, 2);
    pc::clear_to_line_end();
    EXPECT_EQ(pc::read_cell(13, 6), 0x1E20);
    EXPECT_EQ(pc::read_cell(14, 6), 0x4020);
    EXPECT_EQ(pc::read_cell(20, 6), 0x4020);
    EXPECT_EQ(pc::read_cell(21, 6), 0x0700 | '#');
}

TEST_F(ConsoleTest, RectangleCopiesRoundTrip) {
    // Three columns by two rows, two bytes a cell: character, then attribute, row after row. The
    // sixth cell starts at i = 10 and holds 'f' with 0x1A, which must land in the bottom right
    // corner, 80,25.
    uint8_t cells[3 * 2 * 2];
    for (int i = 0; i < 12; i += 2) {
        cells[i] = static_cast<uint8_t>('a' + i / 2);
        cells[i + 1] = static_cast<uint8_t>(0x10 + i);
    }
    ASSERT_TRUE(pc::copy_to_screen(78, 24, 80, 25, cells));
    EXPECT_EQ(pc::read_cell(78, 24), 0x1000 | 'a');
    EXPECT_EQ(pc::read_cell(80, 25), 0x1A00 | 'f');
    uint8_t back[12] = {};
    ASSERT_TRUE(pc::copy_from_screen(78, 24, 80, 25, back));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 12),
              std::string(reinterpret_cast<char*>(cells), 12));
    // A rectangle that leaves the screen on any side is refused, not clipped. Both of these are
    // still 3 by 2, so they match the size of the buffers.
    EXPECT_FALSE(pc::copy_to_screen(79, 24, 81, 25, cells));
    EXPECT_FALSE(pc::copy_from_screen(0, 1, 2, 2, back));
}

TEST_F(ConsoleTest, ModeSetResetsScreenAndCursor) {
    pc::put_text("text");
    pc::hide_cursor();
    EXPECT_FALSE(pc::machine().screen.cursor_visible());
    pc::set_dac(0, 63, 63, 63);
    pc::set_video_mode(0x03);
    EXPECT_EQ(pc::read_cell(1, 1), 0x0720);
    EXPECT_TRUE(pc::machine().screen.cursor_visible());
    int r, g, b;
    pc::get_dac(0, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
    // A text colour reaches the DAC through the palette, so the register number is looked up and
    // not taken to be 6.
    pc::get_dac(pc::machine().screen.palette[6], &r, &g, &b);
    EXPECT_EQ((std::array{r, g, b}), (std::array{42, 21, 0}));  // brown
}

// The text modes of the VGA's fonts and scan lines, as the video service sets them and the
// console then takes them: the rows, and a window left larger than the screen.
TEST_F(ConsoleTest, FontsGiveTheScreenTheRowsTheirScanLinesHold) {
    struct Case {
        const char* name;
        // A font of 0 means that no font is loaded and the mode's own stays. The rows are the scan
        // lines divided by the glyph height, rounded down: 350 / 8 gives 43.
        int scan_lines, font, rows, glyph_height;
    };
    const Case cases[] = {
        {"the 8x8 font on 400 lines: 50 rows", 400, 8, 50, 8},
        {"the 8x8 font on 350 lines: 43 rows", 350, 8, 43, 8},
        {"mode 3 on 350 lines has the 8x14 font", 350, 0, 25, 14},
        {"the 8x16 font on 400 lines: 25 rows", 400, 16, 25, 16},
        {"a font the ROM does not have changes nothing", 400, 12, 25, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scan lines are chosen before the mode set that brings them in. The font is loaded
        // after it, because a mode set puts the mode's own font back.
        pc::select_scan_lines(c.scan_lines);
        pc::set_video_mode(pc::kTextMode);
        if (c.font) pc::load_rom_font(c.font);
        const pc::TextShape& shape = pc::machine().screen.text_shape;
        EXPECT_EQ(pc::screen_rows(), c.rows);
        EXPECT_EQ(shape.glyph_height, c.glyph_height);
        EXPECT_EQ(shape.scan_lines, c.scan_lines);
        // Glyph 0xDB is the full block, so its last line is 0xFF only if a font of this height is
        // really loaded. Glyphs lie kGlyphBytes apart whatever their height.
        EXPECT_EQ(pc::machine().screen.font[0xDB * pc::kGlyphBytes + c.glyph_height - 1], 0xFF);
        pc::text_window(1, 1, 80, c.rows);
        pc::move_cursor(1, c.rows);
        pc::put_text("bottom");
        EXPECT_EQ(row_text(c.rows, 1, 6), "bottom");
        EXPECT_FALSE(pc::copy_to_screen(1, c.rows + 1, 1, c.rows + 1, "xx"));
        // A write below the last row is dropped, and reading there gives 0, which differs from a
        // blank cell's 0x0720.
        pc::write_cell(1, c.rows + 1, 0x0741);
        EXPECT_EQ(pc::read_cell(1, c.rows + 1), 0) << "no cell below the last row";
    }
    // SetUp does not choose the scan lines, so they go back to 400 here for the tests that follow.
    pc::select_scan_lines(400);
    pc::set_video_mode(pc::kTextMode);
}

// A picture's own font: its glyphs in the character generator (the second table of a
// 512-character font too), its height giving the rows; a mode set puts all of it back.
TEST_F(ConsoleTest, AUserFontWithRowsSetsTheCharacterHeight) {
    struct Case {
        const char* name;
        int height, first, count, rows, glyph_height;
    };
    // Rows are 400 / height rounded down, with 50 as the ceiling: 400 / 12 gives 33, while 400 / 4
    // would be 100 and becomes 50.
    const Case cases[] = {
        {"32 lines: 12 rows", 32, 0, 256, 12, 32},
        {"10 lines: 40 rows", 10, 0, 256, 40, 10},
        {"4 lines: no more than 50 rows", 4, 0, 256, 50, 4},
        {"the second table alone keeps the height", 12, 256, 256, 33, 12},
        {"height 0 changes nothing", 0, 0, 256, 25, 16},
        {"height 33 changes nothing", 33, 0, 256, 25, 16},
        {"past glyph 511 changes nothing", 16, 300, 256, 25, 16},
    };
    // Sized for the tallest case, 33 lines a glyph, so even a height that must be refused has its
    // full data behind the pointer.
    std::vector<uint8_t> glyphs(256 * 33, 0xA5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pc::set_video_mode(pc::kTextMode);
        pc::load_user_font_rows(glyphs.data(), c.height, c.first, c.count);
        pc::set_512_characters(true);
        const pc::Screen& screen = pc::machine().screen;
        EXPECT_EQ(pc::screen_rows(), c.rows);
        EXPECT_EQ(screen.text_shape.glyph_height, c.glyph_height);
        const bool loaded = c.height >= 1 && c.height <= 32 && c.first + c.count <= 512;
        // Looks at the second glyph of the range. If the load was refused, that place holds ROM
        // glyph 1, whose first byte is at 16 in the packed 8x16 font, or 0 in the empty second
        // table.
        const size_t glyph = static_cast<size_t>(c.first + 1) * pc::kGlyphBytes;
        EXPECT_EQ(screen.font[glyph], loaded ? 0xA5 : (c.first ? 0 : pc::rom_font(16)[16]));
        if (loaded && c.height < pc::kGlyphBytes) {
            EXPECT_EQ(screen.font[glyph + c.height], 0) << "blank below the glyph";
        }
        EXPECT_TRUE(screen.characters_512);
    }
    pc::set_video_mode(pc::kTextMode);
    EXPECT_FALSE(pc::machine().screen.characters_512) << "a mode set: 256 characters again";
    EXPECT_EQ(pc::machine().screen.text_shape, pc::TextShape{});
    EXPECT_EQ(pc::machine().screen.font[256 * pc::kGlyphBytes], 0) << "no second table";
}

// No text_window call follows the mode set, so the console itself has to cut the 50-row window
// down to 25. The line feed on row 25 then shows that scrolling uses the new bottom.
TEST_F(ConsoleTest, BackTo25RowsAWindowOfMoreIsTheWholeScreen) {
    pc::load_rom_font(8);
    pc::text_window(1, 1, 80, 50);
    pc::set_character_dots(8);
    EXPECT_EQ(pc::machine().screen.text_shape.glyph_dots, 8);
    pc::set_video_mode(pc::kTextMode);
    EXPECT_EQ(pc::machine().screen.text_shape, pc::TextShape{}) << "80 x 25 in 9 x 16 on 400";
    int left, top, right, bottom;
    pc::window_rect(&left, &top, &right, &bottom);
    EXPECT_EQ(bottom, 25);
    pc::move_cursor(1, 25);
    pc::put_text("last\r\nscrolled");
    EXPECT_EQ(row_text(24, 1, 4), "last");
    EXPECT_EQ(row_text(25, 1, 8), "scrolled");
}

TEST_F(ConsoleTest, TeletypeScrollsFiftyRows) {
    pc::load_rom_font(8);
    // The cursor starts on row 0, so 49 line feeds reach row 49 and the fiftieth scrolls. cursor_y
    // counts from 0, char_at from 1: row 49 here is row 50 there.
    for (int row = 1; row <= 50; ++row) pc::teletype('\n', 0x07);
    pc::teletype('A', 0x07);
    EXPECT_EQ(char_at(1, 50), 'A');
    EXPECT_EQ(pc::machine().screen.cursor_y, 49);
    pc::set_video_mode(pc::kTextMode);
}

// The page holds one byte a pixel, 640 to a line, and a character cell is 8 by 14. Pixel 8 is thus
// the first one of the next cell and must stay 0.
TEST_F(ConsoleTest, TeletypeInGraphicsModeDrawsIntoTheFramebuffer) {
    pc::set_video_mode(0x10);
    pc::teletype(0xDB, 14);  // a full block
    const auto& page = pc::machine().screen.pages[0];
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(page[y * 640 + x], 14) << x << "," << y;
    EXPECT_EQ(page[8], 0);
    EXPECT_EQ(pc::machine().screen.cursor_x, 1);
    pc::teletype('\r', 14);
    pc::teletype('\n', 14);
    EXPECT_EQ(pc::machine().screen.cursor_x, 0);
    EXPECT_EQ(pc::machine().screen.cursor_y, 1);
    pc::set_video_mode(0x03);
}

// A glyph in graphics mode: its pixels in the colour and the others cleared, or with bit 7
// of the colour its pixels flipped in that colour and the others left as they were.
TEST_F(ConsoleTest, TeletypeGlyphsInGraphicsCopyOrFlipTheirPixels) {
    constexpr uint8_t kUnder = 5, kColour = 14;
    for (const bool flip : {false, true}) {
        pc::set_video_mode(0x10);
        auto& page = pc::machine().screen.pages[0];
        std::fill(page.begin(), page.end(), kUnder);
        pc::machine().screen.cursor_x = 3;
        pc::machine().screen.cursor_y = 2;
        pc::teletype('F', flip ? 0x80 | kColour : kColour);
        int wrong = 0;
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool on = (pc::kFont8x14['F' * 14 + y] >> (7 - x)) & 1;
                // For a flipped pixel the expected value is 5 ^ 14 = 11. Bit 7 of a font byte is
                // the leftmost pixel.
                const uint8_t want = flip ? (on ? kUnder ^ kColour : kUnder) : (on ? kColour : 0);
                wrong += page[static_cast<size_t>((2 * 14 + y) * 640 + 3 * 8 + x)] != want;
            }
        }
        EXPECT_EQ(wrong, 0) << (flip ? "flipped" : "copied");
        EXPECT_EQ(page[(2 * 14) * 640 + 3 * 8 - 1], kUnder);
        EXPECT_EQ(page[(2 * 14) * 640 + 4 * 8], kUnder);
    }
    pc::set_video_mode(0x03);
}

// A line feed on the bottom text row moves every pixel up one text row (14 scan lines)
// and clears the bottom row.
TEST_F(ConsoleTest, TeletypeScrollsTheGraphicsScreenByATextRow) {
    pc::set_video_mode(0x10);
    auto& page = pc::machine().screen.pages[0];
    // Each line's pattern is one step on from the line above, since 640 is a multiple of 16. A
    // scroll by 14 lines turns page[0] from 0 into 14, so a wrong distance such as 13 shows.
    for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>((i / 640 + i) % 16);
    const auto before = page;
    pc::machine().screen.cursor_y = 24;
    pc::teletype('\n', 14);
    EXPECT_EQ(pc::machine().screen.cursor_y, 24);
    constexpr size_t kRowBytes = 640 * 14;
    EXPECT_TRUE(std::equal(page.begin(), page.end() - kRowBytes, before.begin() + kRowBytes));
    EXPECT_TRUE(std::all_of(page.end() - kRowBytes, page.end(), [](uint8_t p) { return p == 0; }));
    pc::set_video_mode(0x03);
}

}  // namespace

namespace {

// Uses no fixture, so it sets the mode itself. Time is the machine's own clock in nanoseconds, not
// real time.
TEST(PacedOutput, RunsAtTheMachinesPaceOnlyWhileAsked) {
    pc::Machine& m = pc::machine();
    pc::set_video_mode(0x03);
    const int64_t t0 = m.now();
    pc::put_text(std::string(5000, 'x'));
    EXPECT_EQ(m.now(), t0);  // instant
    pc::pace_output(true);
    pc::put_text(std::string(5000, 'x'));
    // Pacing is state that outlasts the call, so it is switched off again before later output. The
    // first put_text took no time, so the span from t0 covers the paced text alone.
    pc::pace_output(false);
    const double seconds = static_cast<double>(m.now() - t0) / 1e9;
    EXPECT_NEAR(seconds, 5000.0 / pc::kDefaultOutputPace, 0.02);
}

}  // namespace
