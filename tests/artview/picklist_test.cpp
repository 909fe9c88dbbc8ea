// The pick list: movement as a table (the browser's list of 12 entries in 5 rows, a list
// shorter than a page, the two-button row, no entries), then the drawn list on the machine:
// the page, the highlight, the scroll bar, the keys that end a pick.
#include "artview/picklist.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "test_machine.h"

namespace {

using namespace artview_test;
using namespace artview;

// One movement to check without a screen: a list shape, a position, the keys, and the position
// wanted after the last of them. A position is a pair: first is the entry at the top of the page
// and cursor the highlighted place within the page, counted from 0, so the highlighted entry is
// first + cursor. The same pair is handed to PickList by the screen tests further down, which
// queue keys and checks before the call because the pick waits for keys.
struct MoveCase {
    const char* name;
    int count, rows, columns;
    int first, cursor;  // before
    std::vector<KEY_T> keys;
    int want_first, want_cursor;
};

// With 12 entries in 5 rows the last page starts at 12 - 5 = 7, so End gives 7 and 4, entry 11.
// PgUp subtracts a page, 7 - 5 = 2, and keeps cursor 4; from 2 a whole page no longer fits, so
// both values become 0. PgDn from 5 would reach 10, past 7, so it stops at 7 with the highlight at
// the bottom. With several columns the entries run down each column: in 2 rows Right adds 2 to the
// cursor, 1 to 3, and from the last column it adds 2 to first instead.
const MoveCase kMoves[] = {
    {"12 in 5 rows: End shows 7-11 with 11 highlighted", 12, 5, 1, 0, 0, {pc::kKeyEnd}, 7, 4},
    {"then PgUp shows 2-6, the highlight still on the bottom row",
     12,
     5,
     1,
     0,
     0,
     {pc::kKeyEnd, pc::kKeyPgUp},
     2,
     4},
    {"and PgUp again goes to entry 0",
     12,
     5,
     1,
     0,
     0,
     {pc::kKeyEnd, pc::kKeyPgUp, pc::kKeyPgUp},
     0,
     0},
    {"Down moves the highlight to the bottom row",
     12,
     5,
     1,
     0,
     0,
     {pc::kKeyDown, pc::kKeyDown, pc::kKeyDown, pc::kKeyDown},
     0,
     4},
    {"then Down moves the page", 12, 5, 1, 0, 4, {pc::kKeyDown}, 1, 4},
    {"Down stops at the last entry", 12, 5, 1, 7, 4, {pc::kKeyDown}, 7, 4},
    {"Up moves the highlight, then the page", 12, 5, 1, 3, 1, {pc::kKeyUp, pc::kKeyUp}, 2, 0},
    {"Up stops at the first entry", 12, 5, 1, 0, 0, {pc::kKeyUp}, 0, 0},
    {"Home goes to the first entry", 12, 5, 1, 7, 4, {pc::kKeyHome}, 0, 0},
    {"PgDn moves a page, keeping the highlight's place", 12, 5, 1, 0, 2, {pc::kKeyPgDn}, 5, 2},
    {"PgDn near the end shows the last page, highlight at its bottom",
     12,
     5,
     1,
     5,
     2,
     {pc::kKeyPgDn},
     7,
     4},
    {"in one column Right is PgDn", 12, 5, 1, 0, 2, {pc::kKeyRight}, 5, 2},
    {"in one column Left is PgUp", 12, 5, 1, 5, 2, {pc::kKeyLeft}, 0, 2},
    {"Left near the start goes to entry 0", 12, 5, 1, 3, 2, {pc::kKeyLeft}, 0, 0},
    {"a key that moves nothing", 12, 5, 1, 3, 2, {pc::kKeyEnter, 'x'}, 3, 2},
    {"fewer entries than a page: End highlights the last entry",
     3,
     5,
     1,
     0,
     0,
     {pc::kKeyEnd},
     0,
     2},
    {"fewer entries than a page: Down stops on the last",
     3,
     5,
     1,
     0,
     0,
     {pc::kKeyDown, pc::kKeyDown, pc::kKeyDown},
     0,
     2},
    {"fewer entries than a page: PgDn highlights the last", 3, 5, 1, 0, 0, {pc::kKeyPgDn}, 0, 2},
    {"two buttons: Right goes to the second", 2, 1, 2, 0, 0, {pc::kKeyRight}, 0, 1},
    {"two buttons: Right stops there", 2, 1, 2, 0, 1, {pc::kKeyRight}, 0, 1},
    {"two buttons: Left goes back", 2, 1, 2, 0, 1, {pc::kKeyLeft}, 0, 0},
    {"two buttons: Down and Up move between them", 2, 1, 2, 0, 0, {pc::kKeyDown}, 0, 1},
    {"two buttons: Up", 2, 1, 2, 0, 1, {pc::kKeyUp}, 0, 0},
    {"two buttons: End and Home", 2, 1, 2, 0, 0, {pc::kKeyEnd}, 0, 1},
    {"two buttons: Home", 2, 1, 2, 0, 1, {pc::kKeyHome}, 0, 0},
    {"one button stays highlighted",
     1,
     1,
     2,
     0,
     0,
     {pc::kKeyRight, pc::kKeyDown, pc::kKeyEnd},
     0,
     0},
    {"no entries: nothing moves", 0, 5, 1, 0, 0, {pc::kKeyDown, pc::kKeyEnd, pc::kKeyPgDn}, 0, 0},
    {"three columns of 2 rows: Right moves a column", 20, 2, 3, 0, 1, {pc::kKeyRight}, 0, 3},
    {"three columns: Right from the last column moves the page",
     20,
     2,
     3,
     0,
     5,
     {pc::kKeyRight},
     2,
     5},
};

TEST(PickListMoves, Table) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        int first = c.first, cursor = c.cursor;
        // MoveCursor changes first and cursor in place, so the keys build on one another; the loop
        // works on copies because the table is const.
        for (KEY_T k : c.keys) MoveCursor(first, cursor, c.count, c.rows, c.columns, k);
        EXPECT_EQ(first, c.want_first);
        EXPECT_EQ(cursor, c.want_cursor);
    }
}

// The two three-bit colours change places, and the bright and blink bits are lost. 0x9E has
// foreground 6 plus bright and background 1 plus blink, which gives 0x61; 0x0F becomes 0x70
// because its bright white counts as 7.
TEST(PickListMoves, Highlight) {
    EXPECT_EQ(HighlightAttr(0x0F), 0x70);
    EXPECT_EQ(HighlightAttr(0x70), 0x07);
    EXPECT_EQ(HighlightAttr(0x9E), 0x61) << "bright and blink dropped";
}

class PickListOnScreen : public ::testing::Test {
   protected:
    void SetUp() override { ResetMachine(); }

    // The list holds pointers into items_, so the vector gets its full size before addresses are
    // taken, and list_ is rebuilt on every call. Resizing items_ later would leave the pointers
    // dangling, while changing a desc after Fill is fine. Index, number in the text and place in
    // the list are the same for each entry.
    void Fill(int count) {
        items_.resize(static_cast<size_t>(count));
        list_.clear();
        for (int i = 0; i < count; ++i) {
            items_[i].index = i;
            std::snprintf(items_[i].desc, kDescSize, "ENTRY%02d.ANS", i);
            list_.push_back(&items_[i]);
        }
    }

    // The browser's list: column 5, row 18, 71 wide, 5 rows, attribute 15, bar in column 78.
    int Browse(KEY_T* keys, int& first, int& cursor) {
        // keys serves both ways: slot 0 receives the key that ended the pick, and the slots behind
        // it list the ending keys up to a 0. first and cursor are updated too. For an empty list
        // data() may be null, so the count of 0 has to be enough.
        return PickList(5, 18, 71, 5, 0x0F, list_.data(), static_cast<int>(list_.size()), keys,
                        first, cursor, 1, 78, 0x70);
    }

    std::vector<ITEM_T> items_;
    std::vector<ITEM_T*> list_;
};

// Returns 0 when the bar shows no thumb. That is outside rows 18 to 22, so a comparison with an
// expected row then fails.
int ThumbRow() {
    for (int row = 18; row <= 22; ++row)
        if (CharAt(78, row) == 0xFE) return row;
    return 0;
}

TEST_F(PickListOnScreen, TheBrowserPageHighlightAndScrollBar) {
    Fill(12);
    KEY_T keys[] = {0, pc::kKeyEnter, pc::kKeyEsc, 0};
    int first = 0, cursor = 0;
    Check([] {
        EXPECT_EQ(RowText(18, 5, 15), "ENTRY00.ANS");
        EXPECT_EQ(RowText(22, 5, 15), "ENTRY04.ANS");
        EXPECT_EQ(AttrAt(5, 18), 0x70) << "highlight";
        // 71 columns starting at 5 end at 75; column 76 is already outside the list and must stay
        // blank.
        EXPECT_EQ(AttrAt(75, 18), 0x70) << "the whole column width";
        EXPECT_EQ(AttrAt(5, 19), 0x0F);
        EXPECT_EQ(CharAt(76, 18), ' ');
        EXPECT_EQ(ThumbRow(), 18) << "the first entry puts the thumb on the first row";
        for (int row = 19; row <= 22; ++row) {
            EXPECT_EQ(CharAt(78, row), 0xB1);
            EXPECT_EQ(AttrAt(78, row), 0x70);
        }
    });
    Press({pc::kKeyEnd});
    Check([] {
        EXPECT_EQ(RowText(18, 5, 15), "ENTRY07.ANS");
        EXPECT_EQ(RowText(22, 5, 15), "ENTRY11.ANS");
        EXPECT_EQ(AttrAt(5, 22), 0x70);
        EXPECT_EQ(AttrAt(5, 18), 0x0F);
        // The proportion used below for entry 6 would give 5 x 11 / 11 = 5 here, one row past the
        // bar, so the thumb has to be held on row 22.
        EXPECT_EQ(ThumbRow(), 22) << "the last entry puts the thumb on the last row";
    });
    Press({pc::kKeyPgUp});
    Check([] {
        EXPECT_EQ(RowText(18, 5, 15), "ENTRY02.ANS");
        EXPECT_EQ(RowText(22, 5, 15), "ENTRY06.ANS");
        EXPECT_EQ(AttrAt(5, 22), 0x70);
        // 30 / 11 is cut to 2, and two rows below 18 is row 20.
        EXPECT_EQ(ThumbRow(), 20) << "5 x 6 / 11";
    });
    Press({pc::kKeyEnter});
    // The result is the entry number, 2 + 4 = 6, and the page position is handed back with it, so
    // a caller can open the list again at the same place.
    EXPECT_EQ(Browse(keys, first, cursor), 6);
    EXPECT_EQ(keys[0], pc::kKeyEnter);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(PickListOnScreen, NoEntries) {
    Fill(0);
    KEY_T keys[] = {0, pc::kKeyEnter, pc::kKeyEsc, 0};
    int first = 0, cursor = 0;
    Check([] {
        for (int row = 18; row <= 22; ++row) {
            EXPECT_EQ(RowText(row, 5, 75), std::string(71, ' '));
            EXPECT_EQ(AttrAt(5, row), 0x0F) << "nothing highlighted";
            EXPECT_EQ(CharAt(78, row), ' ') << "no scroll bar";
        }
    });
    Press({pc::kKeyDown, pc::kKeyEnd, pc::kKeyEsc});
    // There is no entry to return, so the pick gives -1, while keys[0] still tells which key ended
    // it. Down and End before it must leave first and cursor at 0.
    EXPECT_EQ(Browse(keys, first, cursor), -1);
    EXPECT_EQ(keys[0], pc::kKeyEsc);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(cursor, 0);
}

TEST_F(PickListOnScreen, FewerEntriesThanAPageLeaveBlankRows) {
    Fill(2);
    // Overwritten after Fill, which the list sees through its pointer. The text is longer than the
    // 71 columns, so it would run into column 76 if it were not cut.
    std::snprintf(items_[1].desc, kDescSize, "%s", std::string(100, 'L').c_str());
    KEY_T keys[] = {0, pc::kKeyEnter, 0};
    int first = 0, cursor = 0;
    Press({pc::kKeyEnd});
    Check([] {
        EXPECT_EQ(AttrAt(5, 19), 0x70) << "End highlights the last entry";
        EXPECT_EQ(RowText(19, 5, 75), std::string(71, 'L')) << "cut to the column";
        EXPECT_EQ(CharAt(76, 19), ' ');
        EXPECT_EQ(RowText(20, 5, 75), std::string(71, ' '));
        EXPECT_EQ(ThumbRow(), 22) << "the last of two entries";
    });
    Press({pc::kKeyEnter});
    EXPECT_EQ(Browse(keys, first, cursor), 1);
}

// Down is both a movement and an ending key here. The move comes first, so the result is entry 1
// and not the entry highlighted when the key was pressed.
TEST_F(PickListOnScreen, AKeyThatMovesAndEndsDoesBoth) {
    Fill(12);
    KEY_T keys[] = {0, pc::kKeyDown, 0};
    int first = 0, cursor = 0;
    Press({pc::kKeyDown});
    EXPECT_EQ(Browse(keys, first, cursor), 1);
    EXPECT_EQ(keys[0], pc::kKeyDown);
}

TEST_F(PickListOnScreen, SeveralColumnsCutEntriesOneShorter) {
    Fill(3);
    std::snprintf(items_[0].desc, kDescSize, "ABCDEFGHIJ");
    std::snprintf(items_[1].desc, kDescSize, "KLMNOPQRST");
    KEY_T keys[] = {0, pc::kKeyEnter, 0};
    int first = 0, cursor = 0;
    Check([] {
        // Width 16 in two columns gives eight cells each, 11 to 18 and 19 to 26. Seven carry text
        // and the eighth stays blank, so "ABCDEFGHIJ" shows as "ABCDEFG".
        EXPECT_EQ(RowText(3, 11, 26), "ABCDEFG KLMNOPQ ");
        EXPECT_EQ(AttrAt(11, 3), 0x07);
        EXPECT_EQ(AttrAt(17, 3), 0x07) << "the highlight covers the seven cells of the text";
        EXPECT_EQ(AttrAt(18, 3), 0x70) << "and not the blank between the columns";
    });
    Press({pc::kKeyEnter});
    // The count passed is 2, so the third entry that Fill made is not part of this list.
    EXPECT_EQ(PickList(11, 3, 16, 1, 0x70, list_.data(), 2, keys, first, cursor, 2, 0, 0), 0);
}

}  // namespace
