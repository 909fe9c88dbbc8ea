// The scroller's limits: where each key leaves the view over pictures of the sizes that
// matter, the blank cells outside a small picture (read from no memory beyond it), the
// redraw after every key, and the blink state of iCE pictures.
#include "artview/reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "guarded_cells.h"
#include "platform/console.h"
#include "test_machine.h"

namespace {

using namespace artview_test;
using namespace artview;

// Cell (column, row) of the picture holds its row (modulo 256) as the character and its
// column as the attribute, so the screen's top-left cell tells where the view stands.
std::vector<WORD_U> Picture(int width, int height) {
    // The cast comes before the multiplication, so the cell count is worked out in size_t and not
    // in int.
    std::vector<WORD_U> cells(static_cast<size_t>(width) * height);
    // The column needs to stay below 256 to fit the attribute byte. Cell (column 159, row 29)
    // holds 0x9F1D.
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            cells[static_cast<size_t>(r) * width + c].word =
                static_cast<uint16_t>(c << 8 | (r & 0xFF));
    return cells;
}

struct Origin {
    int x, y;
};

// Reads the position back from the drawn screen. The row comes back modulo 256, so a view at row
// 477 gives y = 221.
Origin ViewOrigin() {
    return {AttrAt(1, 1), CharAt(1, 1)};
}

// The keys are pressed in order, and x and y are the view's first column and row afterwards. y is
// the true row, and the test reduces it modulo 256 when comparing.
struct Case {
    const char* name;
    int width, height;
    std::vector<KEY_T> keys;
    int x, y;
};

std::vector<KEY_T> Times(KEY_T key, int n) {
    return std::vector<KEY_T>(static_cast<size_t>(n), key);
}

// The first list is taken by value, so it can be extended and returned without touching the
// caller's list.
std::vector<KEY_T> Then(std::vector<KEY_T> a, const std::vector<KEY_T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The view is 80 by 25, so the furthest origin is width - 80 and height - 25, and 0 if that is
// negative. With 90 rows the limit is 65: PgDn goes to 25, then 50, and the third press stops at
// 65 instead of 75. With 502 rows End goes to 477.
const Case kCases[] = {
    {"a picture of exactly 25 rows does not move",
     80,
     25,
     {pc::kKeyUp, pc::kKeyDown, pc::kKeyPgUp, pc::kKeyPgDn, pc::kKeyHome, pc::kKeyEnd, pc::kKeyLeft,
      pc::kKeyRight, pc::kKeyDown},
     0,
     0},
    {"Down moves one row", 80, 100, {pc::kKeyDown, pc::kKeyDown, pc::kKeyDown}, 0, 3},
    {"Up stops at the top", 80, 100, {pc::kKeyDown, pc::kKeyUp, pc::kKeyUp}, 0, 0},
    {"Down stops with the last row at the bottom", 80, 30, Times(pc::kKeyDown, 10), 0, 5},
    {"PgDn moves a page", 80, 100, {pc::kKeyPgDn}, 0, 25},
    {"PgDn near the end shows the last 25 rows",
     80,
     90,
     {pc::kKeyPgDn, pc::kKeyPgDn, pc::kKeyPgDn},
     0,
     65},
    {"PgDn onto the end exactly",
     80,
     100,
     {pc::kKeyPgDn, pc::kKeyPgDn, pc::kKeyPgDn, pc::kKeyPgDn},
     0,
     75},
    {"PgUp stops at the top", 80, 100, {pc::kKeyDown, pc::kKeyDown, pc::kKeyPgUp}, 0, 0},
    {"PgUp moves a page back", 80, 100, {pc::kKeyPgDn, pc::kKeyPgDn, pc::kKeyPgUp}, 0, 25},
    {"End shows the last 25 rows", 80, 502, {pc::kKeyEnd}, 0, 477},
    {"Home goes back to the top", 80, 100, {pc::kKeyEnd, pc::kKeyHome}, 0, 0},
    {"a 160-column picture scrolls right until column 80 is the first shown", 160, 30,
     Times(pc::kKeyRight, 100), 80, 0},
    {"Left moves back one column", 160, 30, Then(Times(pc::kKeyRight, 100), {pc::kKeyLeft}), 79, 0},
    {"Left stops at column 0", 160, 30, {pc::kKeyRight, pc::kKeyLeft, pc::kKeyLeft}, 0, 0},
    {"End does not move sideways", 160, 100, Then(Times(pc::kKeyRight, 5), {pc::kKeyEnd}), 5, 75},
    {"Home does not move sideways", 160, 100,
     Then(Times(pc::kKeyRight, 5), {pc::kKeyEnd, pc::kKeyHome}), 5, 0},
    {"other keys leave the view",
     160,
     100,
     {pc::kKeyDown, pc::kKeyRight, pc::kKeyEnter, 'x', pc::kKeyF1},
     1,
     1},
};

class Scroller : public ::testing::Test {
   protected:
    void SetUp() override { ResetMachine(); }
};

// Reader does not return until Esc, so the keys and the check are queued before the call and play
// while it waits for input.
TEST_F(Scroller, Limits) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetMachine();
        const std::vector<WORD_U> picture = Picture(c.width, c.height);
        for (KEY_T k : c.keys) Press({k});
        // Queued behind the keys, this runs when Reader asks for another key after handling the
        // last one, so the final view is already drawn.
        Check([c] {
            const Origin o = ViewOrigin();
            EXPECT_EQ(o.x, c.x);
            EXPECT_EQ(o.y, c.y % 256);
            // The bottom-right cell is 24 rows and 79 columns from the origin. For the 502-row
            // picture that is row 501, read as 245.
            EXPECT_EQ(CharAt(80, 25), (c.y + 24) % 256) << "the whole view is drawn";
            EXPECT_EQ(AttrAt(80, 25), c.x + 79);
        });
        Press({pc::kKeyEsc});
        Reader(picture.data(), c.width, c.height, 0);
        // Anything left over would mean Reader returned before it had taken the whole list.
        EXPECT_EQ(StepsLeft(), 0u);
    }
}

TEST_F(Scroller, OutsideASmallPictureTheViewIsBlank) {
    for (bool at_start : {false, true}) {
        ResetMachine();
        GuardedCells cells(40 * 10, at_start);
        // The cells are all alike, so a blank can be told from the picture whatever part of it is
        // on view.
        for (size_t i = 0; i < cells.size(); ++i) cells.data()[i].word = 0x1E41;
        Check([] {
            // Column 40 of row 10 is the picture's last cell. The other reads are one column past
            // it, one row below it and the far corner of the screen.
            EXPECT_EQ(pc::read_cell(40, 10), 0x1E41);
            EXPECT_EQ(pc::read_cell(41, 10), kOutsideCell);
            EXPECT_EQ(pc::read_cell(1, 11), kOutsideCell);
            EXPECT_EQ(pc::read_cell(80, 25), kOutsideCell);
        });
        // With 40 columns and 10 rows both limits are 0, so none of these keys may move the view.
        Press({pc::kKeyDown, pc::kKeyEnd, pc::kKeyPgDn, pc::kKeyRight, pc::kKeyRight});
        Check([] {
            EXPECT_EQ(pc::read_cell(1, 1), 0x1E41) << "the view has not moved";
            EXPECT_EQ(pc::read_cell(41, 1), kOutsideCell);
        });
        Press({pc::kKeyEsc});
        Reader(cells.data(), 40, 10, 0);
    }
}

TEST_F(Scroller, APictureWithoutRowsShowsBlanks) {
    // The height passed is 0, so this one cell is a valid address but belongs to no row of the
    // picture.
    WORD_U none{};
    Check([] { EXPECT_EQ(pc::read_cell(1, 1), kOutsideCell); });
    // Down and End are tried here because the rows less a screenful come to -25, which must not
    // become a position.
    Press({pc::kKeyDown, pc::kKeyEnd, pc::kKeyEsc});
    Reader(&none, 80, 0, 0);
}

TEST_F(Scroller, EveryKeyDrawsTheViewAgain) {
    const std::vector<WORD_U> picture = Picture(80, 25);
    // Spoils one cell behind Reader's back while it waits. The 'x' does not move the view, so the
    // cell can get its picture value, column 9 and row 9, back only by a redraw.
    Check([] { pc::write_cell(10, 10, 0x4F21); });
    Press({'x'});
    Check([] { EXPECT_EQ(pc::read_cell(10, 10), (9 << 8) | 9); });
    Press({pc::kKeyEsc});
    Reader(picture.data(), 80, 25, 0);
}

TEST_F(Scroller, IceColoursTurnBlinkingOffForTheViewOnly) {
    const std::vector<WORD_U> picture = Picture(80, 25);
    for (int ice : {0, 1}) {
        SCOPED_TRACE(ice);
        ResetMachine();
        // This has to be checked from inside Reader, because blinking is on again once it returns.
        Check([ice] { EXPECT_EQ(Blinking(), ice == 0); });
        Press({pc::kKeyEsc});
        Reader(picture.data(), 80, 25, ice);
        EXPECT_TRUE(Blinking()) << "blinking again after Esc";
        EXPECT_EQ(AttrAt(80, 1), 79) << "the picture stays on the screen";
    }
}

}  // namespace
