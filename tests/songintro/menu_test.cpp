// The setup menus drawn and run on a machine in the test's own process, its keys played
// as steps while DoMenu waits for one.
#include "songintro/menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/machine/keymap.h"
#include "platform/machine/machine.h"
#include "songintro/setup_menus.h"
#include "songintro/textui.h"
#include "tests/support/screen_cells.h"
#include "tests/support/step_frontend.h"

namespace {

using namespace songintro;
using test_support::steps;

// Checks the setup menus by reading character and attribute cells back from the text screen after
// DrawMenu, DrawText, DrawBox or DoMenu has run. Keys are queued as steps before DoMenu is called,
// so each queue has to end in Enter or Esc for the call to return. The five menus are globals
// whose Option changes as the tests run, so the fixture copies them before each test and puts them
// back afterwards.
constexpr uint8_t kFrameAttr = 0x01, kTitleAttr = 0x03, kSelectedAttr = 0x0B;
// The attribute SetTextMode leaves in blank cells; the layout test expects it everywhere outside a
// box.
constexpr uint8_t kClearAttr = 0x07;

// Cells by the menus' coordinates: columns 0-79, rows 0-24.
uint8_t CharAt(int x, int y) {
    // The support helpers count columns and rows from 1, hence the + 1 on both.
    return test_support::CharAt(x + 1, y + 1);
}
uint8_t AttrAt(int x, int y) {
    return test_support::AttrAt(x + 1, y + 1);
}
std::string TextAt(int x, int y, size_t n) {
    // RowText takes the row first, then an inclusive column range: x = 78, n = 2 reads columns 79
    // to 80 counted from 1.
    return test_support::RowText(y + 1, x + 1, x + static_cast<int>(n));
}

uint16_t Key(const char* name) {
    // The lookup is dereferenced unchecked, so the name must be one the keymap knows.
    return pc::bios_key(*pc::key_by_name(name));
}
uint16_t Char(char c) {
    return pc::bios_key_char(static_cast<uint8_t>(c));
}

void Press(std::vector<uint16_t> words) {
    // One step per key, so a step queued between two Press calls runs between those keys. Each
    // lambda holds its own copy of the word, since the vector is gone by the time the step runs.
    for (uint16_t w : words) steps().push_back([w] { pc::machine().push_key(w); });
}

class Menus : public ::testing::Test {
   protected:
    void SetUp() override {
        pc::Machine& m = pc::machine();
        // The machine is shared by all tests in the process, so only the first one to get here
        // starts it.
        if (!m.frontend()) m.start("songintro-test", test_support::make_step_frontend());
        // Steps or keys left by a test that stopped early would otherwise be played into this one.
        steps().clear();
        m.clear_keys();
        SetTextMode();
        // Whole-struct copies; TearDown relies on this order for its indexes.
        saved_ = {CardMenu, PortMenu, IRQLineMenu, DMAChanMenu, MixRateMenu};
    }
    void TearDown() override {
        CardMenu = saved_[0];
        PortMenu = saved_[1];
        IRQLineMenu = saved_[2];
        DMAChanMenu = saved_[3];
        MixRateMenu = saved_[4];
    }
    std::vector<TMenu> saved_;
};

struct Layout {
    const char* name;
    TMenu* menu;
    // The item count follows from the box: bottom - top - 1, so rows 8 to 15 hold six items.
    int left, right, top, bottom;  // the box, inclusive
    int title_column, item_column;
    int16_t default_option;
};

const Layout kLayouts[] = {
    {"card", &CardMenu, 27, 51, 8, 15, 30, 30, 1},
    {"port", &PortMenu, 28, 50, 7, 16, 31, 38, 1},
    {"IRQ line", &IRQLineMenu, 28, 50, 7, 16, 31, 36, 3},
    {"DMA channel", &DMAChanMenu, 27, 52, 10, 14, 30, 37, 1},
    {"mixing rate", &MixRateMenu, 27, 52, 7, 16, 30, 36, 4},
};

TEST_F(Menus, LayoutOfTheFiveMenus) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        // Wipes the previous menu. The card box starts at column 27 and the port box at 28, so the
        // old left edge would fail the check outside the box.
        SetTextMode();
        EXPECT_EQ(l.menu->Option, l.default_option);
        DrawMenu(l.menu);
        EXPECT_EQ(CharAt(l.left, l.top), 0xDA);
        EXPECT_EQ(CharAt(l.right, l.top), 0xBF);
        EXPECT_EQ(CharAt(l.left, l.bottom), 0xC0);
        EXPECT_EQ(CharAt(l.right, l.bottom), 0xD9);
        EXPECT_EQ(CharAt(l.left + 1, l.bottom), 0xC4);
        EXPECT_EQ(CharAt(l.left, l.top + 1), 0xB3);
        EXPECT_EQ(CharAt(l.right, l.bottom - 1), 0xB3);
        const std::string title = l.menu->Title;
        EXPECT_EQ(TextAt(l.title_column, l.top, title.size()), title);
        EXPECT_EQ(AttrAt(l.title_column, l.top), kTitleAttr);
        // The frame line runs right up to the title on both sides, with no padding blanks.
        EXPECT_EQ(CharAt(l.title_column - 1, l.top), 0xC4);
        EXPECT_EQ(CharAt(l.title_column + static_cast<int>(title.size()), l.top), 0xC4);
        for (int i = 0; i < l.bottom - l.top - 1; ++i) {
            const std::string item = l.menu->Items[i];
            const int row = l.top + 1 + i;
            EXPECT_EQ(TextAt(l.item_column, row, item.size()), item) << "item " << i;
            EXPECT_EQ(AttrAt(l.item_column, row),
                      i == l.default_option ? kSelectedAttr : kFrameAttr);
            // The cell next to the frame keeps the frame attribute on the selected row too: the
            // highlight does not reach the box's edge.
            EXPECT_EQ(CharAt(l.left + 1, row), ' ');
            EXPECT_EQ(AttrAt(l.left + 1, row), kFrameAttr);
        }
        // Nothing outside the box is touched.
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 80; ++x) {
                if (x >= l.left && x <= l.right && y >= l.top && y <= l.bottom) continue;
                // ASSERT ends the test at the first stray cell instead of reporting up to 2000 of
                // them.
                ASSERT_EQ(CharAt(x, y), ' ') << x << "," << y;
                ASSERT_EQ(AttrAt(x, y), kClearAttr) << x << "," << y;
            }
        }
    }
}

struct KeyCase {
    const char* name;
    TMenu* menu;
    int16_t start;
    std::vector<uint16_t> keys;  // up to and including Enter or Esc
    int result;
    // Option expected after DoMenu returns. In the Esc case the selection goes 4, 5, 6, 5, 6 and
    // must come back as 4.
    int16_t option;
};

const std::vector<KeyCase> KeyCases() {
    const uint16_t up = Key("Up"), down = Key("Down"), enter = Key("Enter"), esc = Key("Esc");
    return {
        {"Enter keeps the choice", &CardMenu, 1, {enter}, kMenuEnter, 1},
        {"Down then Enter", &CardMenu, 1, {down, down, enter}, kMenuEnter, 3},
        {"Up on the first item stays", &PortMenu, 0, {up, up, enter}, kMenuEnter, 0},
        {"Down on the eighth item stays", &PortMenu, 6, {down, down, down, enter}, kMenuEnter, 7},
        {"Down on the last of six items stays", &CardMenu, 4, {down, down, enter}, kMenuEnter, 5},
        {"Down on the last of three items stays",
         &DMAChanMenu,
         1,
         {down, down, enter},
         kMenuEnter,
         2},
        {"Esc after moving restores the choice",
         &MixRateMenu,
         4,
         {down, down, up, down, esc},
         kMenuEsc,
         4},
        {"other keys change nothing",
         &IRQLineMenu,
         3,
         {Key("Left"), Key("Right"), Char('a'), Key("F1"), Key("Home"), enter},
         kMenuEnter,
         3},
    };
}

TEST_F(Menus, DoMenuKeys) {
    for (const KeyCase& c : KeyCases()) {
        SCOPED_TRACE(c.name);
        // Several cases share a menu, and each leaves its own result in Option.
        c.menu->Option = c.start;
        Press(c.keys);
        EXPECT_EQ(DoMenu(c.menu), c.result);
        EXPECT_EQ(c.menu->Option, c.option);
        // DoMenu must not return before the last key was played, and nothing may carry over into
        // the next case.
        EXPECT_TRUE(steps().empty());
    }
}

// Every key redraws the menu at the start of a retrace: the selection shown moves with
// Down before the next key is read.
TEST_F(Menus, TheMenuIsRedrawnAtARetraceAfterEveryKey) {
    std::vector<std::pair<int, uint8_t>> seen;  // selected row, beam in retrace
    auto look = [&] {
        // The card menu's six item rows; column 30 is where its item text starts.
        for (int row = 9; row <= 14; ++row)
            if (AttrAt(30, row) == kSelectedAttr)
                seen.push_back({row, pc::machine().in_vertical_retrace()});
    };
    steps().push_back(look);
    Press({Key("Down")});
    steps().push_back(look);
    Press({Key("Down")});
    steps().push_back(look);
    Press({Key("Enter")});
    EXPECT_EQ(DoMenu(&CardMenu), kMenuEnter);
    // Three looks, one entry each: a look that found two highlighted rows, or none, would change
    // the count.
    ASSERT_EQ(seen.size(), 3u);
    // The card menu starts on option 1, drawn at row 8 + 1 + 1 = 10; each Down adds one.
    EXPECT_EQ(seen[0].first, 10);
    EXPECT_EQ(seen[1].first, 11);
    EXPECT_EQ(seen[2].first, 12);
    for (const auto& s : seen) EXPECT_TRUE(s.second);
}

// The text runs on past the row's end as the buffer lies, and stops at the buffer's end.
TEST_F(Menus, TextStaysInsideTheTextBuffer) {
    DrawText(78, 0, "abcd", kTitleAttr);
    EXPECT_EQ(TextAt(78, 0, 2), "ab");
    EXPECT_EQ(TextAt(0, 1, 2), "cd");
    // The z would land on cell 24 * 80 + 80 = 2000, the first past the 80 by 25 screen.
    DrawText(77, 24, "wxyz", kTitleAttr);
    EXPECT_EQ(TextAt(77, 24, 3), "wxy");
    // The right and bottom edges lie beyond column 79 and row 24; only the corner that is on the
    // screen is checked.
    DrawBox(70, 22, 85, 26, &SingleFrame, kFrameAttr);
    EXPECT_EQ(CharAt(70, 22), 0xDA);
}

TEST_F(Menus, ABoxWithoutInteriorRows) {
    // Top and bottom are adjacent rows, so the box is just its two frame lines: a corner, three
    // line cells, a corner.
    DrawBox(10, 5, 14, 6, &SingleFrame, kFrameAttr);
    EXPECT_EQ(TextAt(10, 5, 5), "\xDA\xC4\xC4\xC4\xBF");
    EXPECT_EQ(TextAt(10, 6, 5), "\xC0\xC4\xC4\xC4\xD9");
    DrawBox(20, 5, 20, 9, &SingleFrame, kFrameAttr);  // no inner width: nothing
    EXPECT_EQ(CharAt(20, 5), ' ');
}

}  // namespace
