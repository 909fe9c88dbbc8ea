// The bytes the cell writer sends: only changed cells, short moves, colours as the
// terminal takes them.
#include "platform/frontend/terminal/cell_writer.h"

#include <gtest/gtest.h>

#include "platform/present/colour_map.h"

namespace pc::term {
namespace {

CellGrid filled(int w, int h, char32_t ch, uint32_t fg, uint32_t bg) {
    CellGrid g(w, h);
    for (TermCell& c : g.cells) c = TermCell{ch, fg, bg, false};
    return g;
}

// Offset 1,1 puts the first cell at row 2, column 2 as the terminal counts, from 1. Both cells
// share their colours, so one SGR serves them; 0x0000AA goes out as 0;0;170.
TEST(CellWriter, FirstFrameClearsAndWritesEveryCell) {
    CellWriter w(ColourDepth::TrueColour);
    w.reset(4, 2);
    std::string out;
    w.update(filled(2, 1, U'A', 0xFFFFFF, 0x0000AA), 1, 1, out);
    EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[2;2H\x1b[0;38;2;255;255;255;48;2;0;0;170mAA");
}

TEST(CellWriter, UnchangedFrameWritesNothing) {
    CellWriter w(ColourDepth::TrueColour);
    w.reset(80, 25);
    const CellGrid g = filled(80, 25, U'x', 0xAAAAAA, 0);
    std::string out;
    w.update(g, 0, 0, out);
    // Drops the first frame's bytes, so that out holds only what the second update sends.
    out.clear();
    w.update(g, 0, 0, out);
    EXPECT_EQ(out, "");
}

TEST(CellWriter, OneChangedCellIsOneMoveAndOneCharacter) {
    CellWriter w(ColourDepth::TrueColour);
    w.reset(80, 25);
    CellGrid g = filled(80, 25, U' ', 0xAAAAAA, 0);
    std::string out;
    w.update(g, 0, 0, out);
    // Column 10, row 5 from 0 becomes 6;11 in the move, and U+263A is the bytes e2 98 ba.
    g.at(10, 5).ch = U'\u263A';  // same colours: no SGR
    out.clear();
    w.update(g, 0, 0, out);
    EXPECT_EQ(out, "\x1b[6;11H\xe2\x98\xba");
}

TEST(CellWriter, ChangesOnOneRowMoveForwardAndChangeOnlyWhatDiffers) {
    CellWriter w(ColourDepth::TrueColour);
    w.reset(10, 1);
    CellGrid g = filled(10, 1, U' ', 0xAAAAAA, 0);
    std::string out;
    w.update(g, 0, 0, out);
    // After 'a' in column 1 the cursor stands in column 2, so column 5 is three forward. The
    // background is never sent again, and 'b' adds only the underline.
    g.at(1, 0) = TermCell{U'a', 0xFF0000, 0, false};
    g.at(5, 0) = TermCell{U'b', 0xFF0000, 0, true};
    out.clear();
    w.update(g, 0, 0, out);
    EXPECT_EQ(out, "\x1b[1;2H\x1b[38;2;255;0;0ma\x1b[3C\x1b[4mb");
}

TEST(CellWriter, IndexedColoursWhenTheTerminalHasNoTrueColour) {
    CellWriter w(ColourDepth::Indexed256);
    w.reset(1, 1);
    std::string out;
    // 0xFF5555 is nearest to cube levels 5,1,1: 16 + 180 + 6 + 1 = 203. 0x0000AA is nearest to
    // 0,0,3, which is 19.
    w.update(filled(1, 1, U'#', 0xFF5555, 0x0000AA), 0, 0, out);
    EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;38;5;203;48;5;19m#");
}

TEST(CellWriter, CellsOutsideTheTerminalAreLeftOut) {
    CellWriter w(ColourDepth::TrueColour);
    w.reset(2, 1);
    std::string out;
    w.update(filled(3, 2, U'z', 0xAAAAAA, 0), 0, 0, out);
    // Two of the six cells fit; no escape sequence expected here contains a 'z', so the count is
    // of cells alone.
    EXPECT_EQ(std::count(out.begin(), out.end(), 'z'), 2);
}

TEST(CellWriter, AfterTheLastColumnTheCursorIsPlacedAgain) {
    // The terminal holds a pending wrap there; a move must not be relative.
    CellWriter w(ColourDepth::TrueColour);
    w.reset(2, 2);
    CellGrid g = filled(2, 2, U' ', 0xAAAAAA, 0);
    std::string out;
    w.update(g, 0, 0, out);
    EXPECT_NE(out.find("\x1b[2;1H"), std::string::npos);
}

TEST(ColourMap, NearestOf256) {
    struct Case {
        uint32_t rgb;
        int index;
    };
    // The cube starts at 16 with levels 0, 95, 135, 175, 215 and 255: 0x5FAF87 is 16 + 36 + 18 + 2
    // = 72. Greys start at 232 with 8 and rise by 10: 0x808080 is 128, step 12, so 244.
    const Case cases[] = {
        {0x000000, 16},  {0xFFFFFF, 231}, {0xFF0000, 196}, {0x0000AA, 19},
        {0x808080, 244}, {0x080808, 232}, {0xEEEEEE, 255}, {0x5FAF87, 72},
    };
    for (const Case& c : cases) EXPECT_EQ(nearest_256(c.rgb), c.index) << std::hex << c.rgb;
}

}  // namespace
}  // namespace pc::term
