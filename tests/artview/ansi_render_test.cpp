// The ANSI interpreter's rules as one table: the bytes of a file (as a text-mode read gives
// them) -> the cells they leave and where the cursor ends. Then what no input may do: store
// outside the buffer, whatever positions it asks for; the sizing rule; input split at any
// byte.
#include "artview/ansi_render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guarded_cells.h"

namespace {

using artview::ANSI_T;
using artview::WORD_U;
using artview_test::GuardedCells;

// One cell the picture must hold. The escape sequences count rows and columns from 1, row first,
// while these count from 0, column first: ESC [ 10 ; 20 H followed by x is expected at {19, 9}.
struct Cell {
    int x, y;  // from 0
    uint8_t ch, attr;
};

// Only the cells listed are checked, so a case says nothing about the rest of its picture. An
// empty list leaves just the cursor and the iCE flag to compare.
struct Case {
    const char* name;
    std::string input;
    std::vector<Cell> cells;
    // The column stays below the width, because a character in the last column moves the cursor on
    // at once. The row may lie below the picture: ESC [ 30 ; 1 H in 25 lines ends on row 29.
    int x, y;  // the cursor afterwards
    // A case that sets ice has to spell out 80 and 25 first, since the members are filled in
    // order.
    int columns = 80, lines = 25;
    int ice = 0;  // the iCE colours the art leaves, from none
};

// One full row at the default width. It has to be defined above kCases, which is built from it
// when the program starts, in the order of definition.
const std::string k80(80, '.');

// An attribute holds the foreground in bits 0-2, bright in bit 3, the background in bits 4-6 and
// blink in bit 7. ANSI red is 1 but PC red is 4, so codes 1 and 31 give 4 + 8 = 0x0C, and code 41
// under light grey gives 0x47. Some inputs are chosen so that a wrong rule shows: 65567 is 65536 +
// 31 and would turn red if cut to 16 bits; after nine zeros the tenth parameter, 1, gives 0x0F,
// where an eleventh, 31, would make it 0x0C. The string with a NUL needs its explicit length, and
// "\x0e" stands apart from "b" because the escape would swallow the letter as a hex digit.
const Case kCases[] = {
    {"text before any colour is light grey on black", "A", {{0, 0, 'A', 0x07}}, 1, 0},
    {"untouched cells are character 0 on black", "A", {{1, 0, 0, 0}, {0, 1, 0, 0}}, 1, 0},
    {"the 80th character wraps the cursor to the next row",
     k80,
     {{79, 0, '.', 0x07}, {0, 1, 0, 0}},
     0,
     1},
    {"80 characters and LF take two rows", k80 + "\nA", {{0, 2, 'A', 0x07}}, 1, 2},
    {"LF starts the next row at column 0", "ab\ncd", {{0, 1, 'c', 0x07}}, 2, 1},
    {"a wider picture wraps at its own width",
     std::string(100, '.') + "A",
     {{100, 0, 'A', 0x07}},
     101,
     0,
     160,
     25},
    {"BS, BEL and NUL are glyphs",
     std::string("\b\a\0", 3) + "x",
     {{0, 0, 8, 0x07}, {1, 0, 7, 0x07}, {2, 0, 0, 0x07}, {3, 0, 'x', 0x07}},
     4,
     0},
    {"TAB moves to the next multiple of 8, drawing nothing",
     "ab\tx\ty",
     {{2, 0, 0, 0}, {8, 0, 'x', 0x07}, {16, 0, 'y', 0x07}},
     17,
     0},
    {"TAB is held at the last column", "\x1b[1;77H\tx", {{79, 0, 'x', 0x07}}, 0, 1},
    {"ESC [ H goes to the top-left cell", "ab\ncd\x1b[Hx", {{0, 0, 'x', 0x07}}, 1, 0},
    {"ESC [ 1 ; 1 H is the same as ESC [ H", "ab\ncd\x1b[1;1Hx", {{0, 0, 'x', 0x07}}, 1, 0},
    {"ESC [ row ; column H", "\x1b[10;20Hx", {{19, 9, 'x', 0x07}}, 20, 9},
    {"f is the same as H", "\x1b[2;3fx", {{2, 1, 'x', 0x07}}, 3, 1},
    {"ESC [ 5 H with one parameter goes to row 5, column 1",
     "ab\x1b[5Hx",
     {{0, 4, 'x', 0x07}},
     1,
     4},
    {"ESC [ ; 5 H holds one parameter: row 5", "ab\x1b[;5Hx", {{0, 4, 'x', 0x07}}, 1, 4},
    {"H with three parameters does not move", "ab\x1b[3;4;5Hx", {{2, 0, 'x', 0x07}}, 3, 0},
    {"row 0 and column 0 are held at the first row and column",
     "ab\ncd\x1b[0;0Hx",
     {{0, 0, 'x', 0x07}},
     1,
     0},
    {"a column past the width is held at the last column",
     "\x1b[2;100Hx",
     {{79, 1, 'x', 0x07}},
     0,
     2},
    {"a row past the last line is below the picture: nothing stored",
     "\x1b[30;1Hx",
     {{0, 24, 0, 0}},
     1,
     29},
    {"A moves up", "\x1b[5;1H\x1b[2Ax", {{0, 2, 'x', 0x07}}, 1, 2},
    {"A without a parameter moves one row", "\x1b[5;1H\x1b[Ax", {{0, 3, 'x', 0x07}}, 1, 3},
    {"A stops at the top row", "\x1b[3;1H\x1b[9Ax", {{0, 0, 'x', 0x07}}, 1, 0},
    {"A with 0 does not move", "\x1b[5;1H\x1b[0Ax", {{0, 4, 'x', 0x07}}, 1, 4},
    {"B stops at the last line", "\x1b[99Bx", {{0, 24, 'x', 0x07}}, 1, 24},
    {"B brings the cursor back from below the picture",
     "\x1b[40;1H\x1b[Bx",
     {{0, 24, 'x', 0x07}},
     1,
     24},
    {"C stops at the last column", "\x1b[200Cx", {{79, 0, 'x', 0x07}}, 0, 1},
    {"C without a parameter moves one column", "\x1b[Cx", {{1, 0, 'x', 0x07}}, 2, 0},
    {"D stops at column 0", "abc\x1b[9Dx", {{0, 0, 'x', 0x07}, {1, 0, 'b', 0x07}}, 1, 0},
    {"s keeps the position, u goes back to it",
     "\x1b[3;4H\x1b[s\x1b[10;10H\x1b[ux",
     {{3, 2, 'x', 0x07}},
     4,
     2},
    {"u without s goes to the top-left cell", "ab\x1b[ux", {{0, 0, 'x', 0x07}}, 1, 0},
    {"ESC [ 2 J clears the picture so far and goes to the top-left cell",
     "abc\ndef\x1b[2Jx",
     {{0, 0, 'x', 0x07}, {1, 0, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}},
     1,
     0},
    {"other forms of J are ignored",
     "abc\x1b[J\x1b[0J\x1b[1J\x1b[3J\x1b[2;2J",
     {{0, 0, 'a', 0x07}, {2, 0, 'c', 0x07}},
     3,
     0},
    {"ESC [ K clears from the cursor to the end of the row",
     "abcdef\nghi\x1b[1;3H\x1b[K",
     {{1, 0, 'b', 0x07}, {2, 0, 0, 0}, {5, 0, 0, 0}, {0, 1, 'g', 0x07}},
     2,
     0},
    {"ESC [ 0 K clears to the end of the row",
     "abcdef\x1b[1;3H\x1b[0K",
     {{1, 0, 'b', 0x07}, {2, 0, 0, 0}, {5, 0, 0, 0}},
     2,
     0},
    {"ESC [ 1 K clears from the start of the row to the cursor",
     "abcdef\nghi\x1b[1;3H\x1b[1K",
     {{0, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 'd', 0x07}, {0, 1, 'g', 0x07}},
     2,
     0},
    {"ESC [ 2 K clears the whole row, the cursor stays",
     "abcdef\nghi\x1b[1;3H\x1b[2Kx",
     {{0, 0, 0, 0}, {2, 0, 'x', 0x07}, {5, 0, 0, 0}, {0, 1, 'g', 0x07}},
     3,
     0},
    {"other forms of K are ignored", "abc\x1b[1;2H\x1b[3K\x1b[0;1K", {{2, 0, 'c', 0x07}}, 1, 0},
    {"a private sequence is read to its final byte and draws nothing",
     "a\x1b[?7hb\x1b[=7hc\x1b[<1;2 qd\x1b[>0ce",
     {{0, 0, 'a', 0x07},
      {1, 0, 'b', 0x07},
      {2, 0, 'c', 0x07},
      {3, 0, 'd', 0x07},
      {4, 0, 'e', 0x07}},
     5,
     0},
    {"ESC [ ? 33 h asks for iCE colours", "\x1b[?33hx", {{0, 0, 'x', 0x07}}, 1, 0, 80, 25, 1},
    {"ESC [ ? 33 l takes them back", "\x1b[?33h\x1b[?33lx", {{0, 0, 'x', 0x07}}, 1, 0, 80, 25, 0},
    {"ESC [ 33 h without the marker is no iCE", "\x1b[33hx", {{0, 0, 'x', 0x07}}, 1, 0, 80, 25, 0},
    {"a private sequence cut off by the end is dropped", "a\x1b[?33", {{1, 0, 0, 0}}, 1, 0},
    {"ANSI music is read up to its end byte and draws nothing",
     "a\x1b[MFT120L8CDE\x0e"
     "b",
     {{0, 0, 'a', 0x07}, {1, 0, 'b', 0x07}, {2, 0, 0, 0}},
     2,
     0},
    {"music without its end byte runs to the end", "a\x1b[MCDE", {{1, 0, 0, 0}}, 1, 0},
    {"ESC [ 2 M is no music", "a\x1b[2Mb", {{1, 0, 'b', 0x07}}, 2, 0},
    {"an unknown final byte drops the sequence", "\x1b[5nx", {{0, 0, 'x', 0x07}}, 1, 0},
    {"ESC not followed by [ is the ESC glyph and then the byte",
     "\x1bX",
     {{0, 0, 0x1B, 0x07}, {1, 0, 'X', 0x07}},
     2,
     0},
    {"ESC ESC [ m: the first ESC is a glyph, the second starts the sequence",
     "\x1b\x1b[1mA",
     {{0, 0, 0x1B, 0x07}, {1, 0, 'A', 0x0F}},
     2,
     0},
    {"ESC as the last byte is the ESC glyph", "a\x1b", {{1, 0, 0x1B, 0x07}}, 2, 0},
    {"a sequence cut off by the end is dropped", "a\x1b[1;3", {{1, 0, 0, 0}}, 1, 0},
    {"ESC [ 1 ; 31 m gives light red", "\x1b[1;31mA", {{0, 0, 'A', 0x0C}}, 1, 0},
    {"the eight ANSI colours in PC order",
     "\x1b[30m0\x1b[31m1\x1b[32m2\x1b[33m3\x1b[34m4\x1b[35m5\x1b[36m6\x1b[37m7",
     {{0, 0, '0', 0x00},
      {1, 0, '1', 0x04},
      {2, 0, '2', 0x02},
      {3, 0, '3', 0x06},
      {4, 0, '4', 0x01},
      {5, 0, '5', 0x05},
      {6, 0, '6', 0x03},
      {7, 0, '7', 0x07}},
     8,
     0},
    {"backgrounds 40-47", "\x1b[41mA\x1b[46mB", {{0, 0, 'A', 0x47}, {1, 0, 'B', 0x37}}, 2, 0},
    {"ESC [ 4 m is a blue background, not an underline", "\x1b[4mA", {{0, 0, 'A', 0x17}}, 1, 0},
    {"ESC [ 5 m sets the blink bit", "\x1b[5mA", {{0, 0, 'A', 0x87}}, 1, 0},
    {"ESC [ 7 m (reverse) and 8 (concealed) change nothing",
     "\x1b[32m\x1b[7m\x1b[8mA",
     {{0, 0, 'A', 0x02}},
     1,
     0},
    {"codes 2, 38, 39, 48 and 90 are ignored", "\x1b[2;38;39;48;90mA", {{0, 0, 'A', 0x07}}, 1, 0},
    {"ESC [ m without parameters changes nothing", "\x1b[31m\x1b[mA", {{0, 0, 'A', 0x04}}, 1, 0},
    {"ESC [ 0 m resets to light grey on black",
     "\x1b[1;5;31;42m\x1b[0mA",
     {{0, 0, 'A', 0x07}},
     1,
     0},
    {"the parameters apply in order", "\x1b[31;0;32mA", {{0, 0, 'A', 0x02}}, 1, 0},
    {"parameters past the tenth are dropped",
     "\x1b[0;0;0;0;0;0;0;0;0;1;31mA",
     {{0, 0, 'A', 0x0F}},
     1,
     0},
    {"H with eleven parameters does not move",
     "ab\x1b[1;1;1;1;1;1;1;1;1;1;1Hx",
     {{2, 0, 'x', 0x07}},
     3,
     0},
    {"a value above 32767 stays at 32767, not wrapping to a colour",
     "\x1b[65567mA",
     {{0, 0, 'A', 0x07}},
     1,
     0},
    {"a row above 32767 is held at 32767", "\x1b[99999;1Hx", {}, 1, 32766},
    {"a move above 32767 is held at the edge", "\x1b[99999Cx", {{79, 0, 'x', 0x07}}, 0, 1},
};

// Draws the whole input in one Feed and returns the cells row by row. The state copied to *end is
// taken after ANSI_Finish, so it includes whatever the end of the input settles.
std::vector<WORD_U> Render(const std::string& input, int columns, int lines,
                           ANSI_T* end = nullptr) {
    // The cast comes before the multiplication so that the product is worked out in size_t, not
    // int.
    std::vector<WORD_U> cells(static_cast<size_t>(columns) * lines);
    ANSI_T ansi;
    artview::ANSI_Start(ansi, cells.data(), columns, lines);
    artview::ANSI_Feed(ansi, reinterpret_cast<const uint8_t*>(input.data()), input.size());
    // Feed cannot tell whether an ESC in last place begins a sequence, as more bytes may follow.
    // Finish settles it: a lone ESC becomes a glyph, and a sequence cut short is dropped.
    artview::ANSI_Finish(ansi);
    if (end) *end = ansi;
    return cells;
}

TEST(AnsiRender, Rules) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ANSI_T end;
        const std::vector<WORD_U> cells = Render(c.input, c.columns, c.lines, &end);
        for (const Cell& e : c.cells) {
            // An expected cell must lie inside the picture, or this index would run past the
            // vector. Cases that end below the picture therefore check a cell of the last row, or
            // none, and leave the rest to the cursor.
            const WORD_U& got = cells[static_cast<size_t>(e.y) * c.columns + e.x];
            EXPECT_EQ(got.byte.lower, e.ch) << "character at " << e.x << "," << e.y;
            EXPECT_EQ(got.byte.upper, e.attr) << "attribute at " << e.x << "," << e.y;
        }
        EXPECT_EQ(end.x, c.x) << "cursor column";
        EXPECT_EQ(end.y, c.y) << "cursor row";
        EXPECT_EQ(end.ice, c.ice) << "iCE colours";
    }
}

// Every case's input, fed in pieces of every size from one byte up, leaves the same cells
// as fed whole: a read may end anywhere in a sequence.
TEST(AnsiRender, InputSplitAnywhereGivesTheSamePicture) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<WORD_U> whole = Render(c.input, c.columns, c.lines);
        // Pieces of one byte cut between all the bytes; the longer ones mix whole and broken parts
        // in one call. At three bytes, ESC [ 1 ; 31 m A arrives as "ESC [ 1", "; 3 1" and "m A".
        for (size_t piece = 1; piece <= 4; ++piece) {
            // A new buffer for each piece size, so that cells left by the last round cannot stand
            // in for a store that did not happen.
            std::vector<WORD_U> cells(whole.size());
            ANSI_T ansi;
            // Started once for each picture, outside the feeding loop: the state carries a
            // half-read sequence from one Feed to the next, and starting again would lose it.
            artview::ANSI_Start(ansi, cells.data(), c.columns, c.lines);
            const auto* bytes = reinterpret_cast<const uint8_t*>(c.input.data());
            for (size_t at = 0; at < c.input.size(); at += piece)
                artview::ANSI_Feed(ansi, bytes + at, std::min(piece, c.input.size() - at));
            artview::ANSI_Finish(ansi);
            // The whole word is compared, character and attribute together. The first difference
            // ends the test, since one slipped character would otherwise report nearly every cell
            // after it.
            for (size_t i = 0; i < whole.size(); ++i)
                ASSERT_EQ(cells[i].word, whole[i].word) << "piece " << piece << ", cell " << i;
        }
    }
}

// Positions past every edge of a small picture, in a buffer with no memory on either side:
// a single store outside it would stop the test.
TEST(AnsiRender, NothingIsStoredOutsideTheBuffer) {
    // Leaves the cursor on row 5000 before the x. Stored there, it would be cell 5000 * 80 =
    // 400000 of a buffer of 2000.
    const std::string far_below = std::string(5000, '\n') + "x";
    // Each input reaches an edge by a different way: direct positions, held moves, a restored
    // position, erasing below the picture. In the one of 80 * 25 '#' the buffer is exactly full,
    // so the ESC glyph drawn by ANSI_Finish falls on cell 2000, the first one past the end.
    const std::string inputs[] = {
        "\x1b[30;1Hx",
        "\x1b[25;80Hxyz",
        "\x1b[99B\x1b[99C" + std::string(200, 'x'),
        "\x1b[0;0Hx\x1b[0;1Hy\x1b[1;0Hz",
        "\x1b[1;32767Hx\x1b[32767;32767Hy",
        far_below,
        far_below + "\x1b[s\x1b[H\x1b[u\x1b[K\x1b[Dx",
        "\x1b[40;1H\x1b[K\x1b[2J\x1b[3Ax",
        std::string(80 * 25, '#') + "\x1b",
        "\x1b[25;80H\x1b[K\x1b[Cx",
    };
    for (bool at_start : {false, true}) {
        for (const std::string& input : inputs) {
            // Cut to 24 characters because some inputs are thousands of bytes long.
            SCOPED_TRACE(input.substr(0, 24));
            GuardedCells cells(80 * 25, at_start);
            ANSI_T ansi;
            artview::ANSI_Start(ansi, cells.data(), 80, 25);
            artview::ANSI_Feed(ansi, reinterpret_cast<const uint8_t*>(input.data()), input.size());
            artview::ANSI_Finish(ansi);
            EXPECT_GE(ansi.x, 0);
            EXPECT_LT(ansi.x, 80);
            // The row has no upper check because it goes on counting below the picture; it is the
            // storing that stops there, not the cursor.
            EXPECT_GE(ansi.y, 0);
        }
    }
}

TEST(AnsiRender, TextBelowThePictureLeavesItsLastRowAlone) {
    // Z and 79 dots fill the last row exactly, which puts the cursor on row 25, where "below" has
    // no cells. A screen that scrolled would have moved Z up a row and put "below" in its place.
    const std::vector<WORD_U> cells =
        Render("\x1b[25;1HZ" + std::string(79, '.') + "below", 80, 25);
    EXPECT_EQ(cells[24 * 80].byte.lower, 'Z');
    EXPECT_EQ(cells[24 * 80 + 79].byte.lower, '.');
    // The top-left cell is still empty, so the text did not start again at the top either.
    EXPECT_EQ(cells[0].word, 0);
}

// tinfo1 is the record's width and tinfo2 its line count, unsigned here so that values above 32767
// can be written.
struct SizeCase {
    const char* name;
    uint16_t tinfo1, tinfo2;
    int art_lines;  // the rows the art reaches
    int columns, lines;
};

// The columns are the larger of 80 and TInfo1; the lines are the largest of 25, TInfo2 and the
// art's own rows. Both record fields count as signed 16-bit numbers, so 0xFFFF is -1 and loses to
// 25. The art's rows have no such limit: 40000 stays 40000. With 100 lines in the record and art
// of 151, the result is 151.
const SizeCase kSizes[] = {
    {"40 columns and 10 lines give the screen's 80 x 25", 40, 10, 10, 80, 25},
    {"a record without sizes gives 80 x 25", 0, 0, 0, 80, 25},
    {"exactly 80 x 25", 80, 25, 25, 80, 25},
    {"a long picture keeps its lines", 80, 502, 500, 80, 502},
    {"a wide picture keeps its columns", 160, 13, 13, 160, 25},
    {"32767 lines", 80, 32767, 1, 80, 32767},
    {"1000 columns", 1000, 100, 100, 1000, 100},
    {"above 32767 reads as negative: the least size", 0x8000, 0xFFFF, 1, 80, 25},
    {"TInfo2 0: as long as the art", 80, 0, 300, 80, 300},
    {"fewer lines than the art: as long as the art", 80, 100, 151, 80, 151},
    {"art longer than a record can say", 80, 32767, 40000, 80, 40000},
};

TEST(AnsiRender, SizingRule) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.name);
        // All other fields are zero, so the result can depend only on the two sizes and the art's
        // rows.
        artview::SAUCEREC sauce{};
        sauce.TInfo1 = c.tinfo1;
        sauce.TInfo2 = c.tinfo2;
        int columns = 0, lines = 0;
        const long long bytes = artview::ANSI_Size(sauce, c.art_lines, &columns, &lines);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(lines, c.lines);
        // Two bytes a cell, character and attribute: 80 x 25 takes 4000.
        EXPECT_EQ(bytes, 2ll * c.columns * c.lines);
    }
}

// Calls PrintChar without the interpreter around it. It takes the position by reference and moves
// it on, so x and y are both its input and its result.
TEST(AnsiRender, PrintCharWrapsAndStoresNothingBelowTheLastLine) {
    std::vector<WORD_U> cells(80 * 2);
    // The last column of the first row: the character goes into cell 79 and the position wraps to
    // column 0 of row 1.
    int x = 79, y = 0;
    artview::PrintChar(cells.data(), x, y, 80, 2, 'a', 0x1E);
    EXPECT_EQ(cells[79].byte.lower, 'a');
    EXPECT_EQ(cells[79].byte.upper, 0x1E);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    // The first row below a picture of two lines, where the character would be cell 160 of 160.
    // The column still moves on, to 1, although nothing is stored.
    y = 2;
    artview::PrintChar(cells.data(), x, y, 80, 2, 'b', 0x1E);
    EXPECT_EQ(x, 1);
    // Looks through the picture's own cells, so a 'b' held back onto the last row, or wrapped to
    // the top, would be found.
    for (const WORD_U& c : cells) EXPECT_NE(c.byte.lower, 'b');
}

}  // namespace
