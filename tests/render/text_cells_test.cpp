// The text screen as cells: colours through the palette and the DAC of each
// row's scan lines, blink, cursor, and no program byte reaching the terminal raw.
#include "platform/present/text_cells.h"

#include <gtest/gtest.h>

#include "platform/frontend/terminal/cell_writer.h"
#include "platform/machine/machine.h"
#include "platform/present/last_screen.h"
#include "platform/present/render.h"

namespace pc {
namespace {

constexpr char32_t kUpperHalfBlock = U'\u2580';

class ScreenCells : public ::testing::Test {
   protected:
    void SetUp() override {
        machine().reset_mode(kTextMode);
        screen = machine().screen;
        screen.cursor_start = 16;  // hidden unless a test shows it
        frame = FrameDac{machine().dac, {}};
    }
    void put(int x, int y, uint8_t c, uint8_t attr) {
        screen.text[(static_cast<size_t>(y) * kColumns + x) * 2] = c;
        screen.text[(static_cast<size_t>(y) * kColumns + x) * 2 + 1] = attr;
    }
    uint32_t colour(int attr_colour) const {
        return dac_to_rgb(frame.start[screen.palette[attr_colour]]);
    }
    Screen screen;
    FrameDac frame;
};

TEST_F(ScreenCells, CharacterAndColoursThroughPaletteAndDac) {
    put(0, 2, 'X', 0x4E);
    const TermCell c = text_cells(screen, frame, Phase{}).at(0, 2);
    EXPECT_EQ(c.ch, U'X');
    EXPECT_EQ(c.fg, colour(14));
    EXPECT_EQ(c.bg, colour(4));
    EXPECT_EQ(c.fg, 0xFFFF55u);
    EXPECT_EQ(c.bg, 0xAA0000u);
}

TEST_F(ScreenCells, FiftyRowsOfTheEightByEightFont) {
    screen.text_shape.rows = 50;
    screen.text_shape.glyph_height = 8;
    // DAC 0 red from scan line 396: the lower half of row 49, the last.
    frame.writes = {{396, 0, {63, 0, 0}}};
    put(3, 49, 'Z', 0x07);
    const CellGrid g = text_cells(screen, frame, Phase{});
    EXPECT_EQ(g.height, 50);
    EXPECT_EQ(g.at(3, 49).ch, U'Z');
    EXPECT_EQ(g.at(0, 49), (TermCell{kUpperHalfBlock, 0, 0xFF0000u, false}));
    EXPECT_EQ(g.at(0, 48).bg, 0u);
}

TEST_F(ScreenCells, BlinkBitBlinksOrBrightensTheBackground) {
    put(0, 3, 'B', 0x8F);
    EXPECT_EQ(text_cells(screen, frame, Phase{true, true}).at(0, 3).ch, U'B');
    EXPECT_EQ(text_cells(screen, frame, Phase{false, true}).at(0, 3).ch, U' ');
    screen.blink_enabled = false;
    const TermCell off = text_cells(screen, frame, Phase{false, true}).at(0, 3);
    EXPECT_EQ(off.ch, U'B');
    EXPECT_EQ(off.bg, colour(8));
}

TEST_F(ScreenCells, EachRowTakesTheDacOfItsScanLines) {
    // DAC 0 red on scan lines 200-215: the lower half of row 12, the upper half of row 13.
    const Rgb6 red{63, 0, 0}, black{0, 0, 0};
    frame.writes = {{200, 0, red}, {216, 0, black}};
    put(5, 12, 'A', 0x07);
    const CellGrid g = text_cells(screen, frame, Phase{});
    EXPECT_EQ(g.at(0, 11), (TermCell{U' ', colour(7), 0, false}));
    EXPECT_EQ(g.at(0, 12), (TermCell{kUpperHalfBlock, 0, 0xFF0000, false}));
    EXPECT_EQ(g.at(0, 13), (TermCell{kUpperHalfBlock, 0xFF0000, 0, false}));
    // A character takes the colours of the middle of its cell.
    EXPECT_EQ(g.at(5, 12), (TermCell{U'A', colour(7), 0xFF0000, false}));
    EXPECT_EQ(g.at(0, 14).bg, 0u);
}

TEST_F(ScreenCells, BlocksSplitIntoTheirHalves) {
    const Rgb6 green{0, 63, 0};
    frame.writes = {{8, 1, green}};  // colour 1 turns green from row 0's middle on
    put(0, 0, 0xDB, 0x01);           // full block in colour 1
    put(1, 0, 0xDC, 0x01);           // lower half block
    const CellGrid g = text_cells(screen, frame, Phase{});
    EXPECT_EQ(g.at(0, 0), (TermCell{kUpperHalfBlock, colour(1), 0x00FF00, false}));
    EXPECT_EQ(g.at(1, 0), (TermCell{kUpperHalfBlock, 0, 0x00FF00, false}));
}

TEST_F(ScreenCells, CursorIsDrawnInItsPhase) {
    put(3, 4, 'c', 0x1F);
    screen.cursor_x = 3;
    screen.cursor_y = 4;
    screen.cursor_start = 13;
    screen.cursor_end = 14;
    EXPECT_TRUE(text_cells(screen, frame, Phase{true, true}).at(3, 4).underline);
    EXPECT_FALSE(text_cells(screen, frame, Phase{true, false}).at(3, 4).underline);
    screen.cursor_start = 0;  // a block cursor
    const TermCell block = text_cells(screen, frame, Phase{true, true}).at(3, 4);
    EXPECT_EQ(block.fg, colour(1));
    EXPECT_EQ(block.bg, colour(15));
}

TEST_F(ScreenCells, ProgramBytesShowAsGlyphsNeverAsControls) {
    // An attempt to set the window title and to resize the terminal, written into cells.
    const std::string hostile =
        "\x1b]0;title\x07\x1b[8;50;200t\x9b"
        "2J";
    for (size_t i = 0; i < hostile.size(); ++i)
        put(static_cast<int>(i), 0, static_cast<uint8_t>(hostile[i]), 0x07);
    const CellGrid g = text_cells(screen, frame, Phase{});
    EXPECT_EQ(g.at(0, 0).ch, U'\u2190');  // ESC shows its arrow
    EXPECT_EQ(g.at(9, 0).ch, U'\u2022');  // BEL its bullet
    term::CellWriter w(ColourDepth::TrueColour);
    w.reset(kColumns, kRows);
    std::string out;
    w.update(g, 0, 0, out);
    EXPECT_EQ(out.find('\x07'), std::string::npos);
    EXPECT_EQ(out.find("\x1b]"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[8;50;200t"), std::string::npos);
    EXPECT_EQ(out.find('\x9b'), std::string::npos) << "a raw C1 control";
    std::string rows = printed_rows(g, 0, ColourDepth::TrueColour);
    EXPECT_EQ(rows.find('\x07'), std::string::npos);
    EXPECT_EQ(rows.find("\x1b]"), std::string::npos);
}

TEST(PrintedRows, TrailingBlanksOnBlackAreLeftOut) {
    CellGrid g(4, 2);
    g.at(0, 0) = TermCell{U'h', 0xAAAAAA, 0, false};
    g.at(1, 0) = TermCell{U'i', 0xAAAAAA, 0, false};
    g.at(0, 1) = TermCell{U' ', 0xAAAAAA, 0x0000AA, false};
    EXPECT_EQ(printed_rows(g, 1, ColourDepth::TrueColour),
              "\x1b[38;2;170;170;170;48;2;0;0;0mhi\x1b[0m\r\n"
              "\x1b[38;2;170;170;170;48;2;0;0;170m \x1b[0m\r\n");
}

}  // namespace
}  // namespace pc
