// Boxes: the frame and its characters, the shadow, the title, the saved screen given back
// whole, a box narrowed at the screen's edge, and the interior console output is confined to.
#include "artview/window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/console.h"
#include "test_machine.h"

namespace {

using namespace artview_test;

// A screen whose every cell differs from its neighbours in character and attribute.
std::array<uint8_t, pc::kTextBufferBytes> FillPattern() {
    std::array<uint8_t, pc::kTextBufferBytes> screen{};
    for (int i = 0; i < pc::kColumns * pc::kRows; ++i) {
        // Characters run from 0x21 to 0x7A, so a space found later can only come from the box's
        // own fill.
        screen[i * 2] = static_cast<uint8_t>('!' + i % 90);
        // Attributes stay within 0x10 to 0x6F, which keeps 0x7F and the shadow's dark grey on
        // black out of the pattern; the attribute checks on the message box depend on that.
        screen[i * 2 + 1] = static_cast<uint8_t>(0x10 + i % 0x60);
    }
    std::memcpy(pc::text_buffer(), screen.data(), screen.size());
    return screen;
}

// Columns and rows count from 1, and a cell is a character byte followed by its attribute: (61, 6)
// is cell 5 * 80 + 60 = 460, so byte 920.
uint8_t PatternChar(const std::array<uint8_t, pc::kTextBufferBytes>& s, int x, int y) {
    return s[((y - 1) * pc::kColumns + x - 1) * 2];
}

class Window : public ::testing::Test {
   protected:
    void SetUp() override { ResetMachine(); }
};

TEST_F(Window, TheMessageBoxFrameShadowAndTitle) {
    const auto before = FillPattern();
    artview::WINDOW_T* w =
        artview::DisplayWindow(21, 5, 40, 4, 0x7F, artview::kDoubleFrame, " Error ", 0x7F);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->winleft, 21);
    EXPECT_EQ(w->wintop, 5);
    // The win fields take in the shadow, the frm fields do not: the frame ends at column 21 + 40 -
    // 1 = 60 and row 5 + 4 - 1 = 8, the window two columns and one row further.
    EXPECT_EQ(w->winright, 62);
    EXPECT_EQ(w->winbottom, 9);
    EXPECT_EQ(w->frmright, 60);
    EXPECT_EQ(w->frmbottom, 8);

    EXPECT_EQ(CharAt(21, 5), 0xC9);
    EXPECT_EQ(CharAt(60, 5), 0xBB);
    EXPECT_EQ(CharAt(21, 8), 0xC8);
    EXPECT_EQ(CharAt(60, 8), 0xBC);
    EXPECT_EQ(CharAt(21, 6), 0xBA);
    EXPECT_EQ(CharAt(40, 8), 0xCD);
    EXPECT_EQ(CharAt(30, 6), ' ');
    EXPECT_EQ(AttrAt(30, 6), 0x7F);
    // " Error " is 7 wide in 40: 33 / 2 = 16 columns in.
    EXPECT_EQ(RowText(5, 37, 43), " Error ");
    EXPECT_EQ(CharAt(36, 5), 0xCD);
    EXPECT_EQ(AttrAt(37, 5), 0x7F);

    // The shadow: two columns right of the frame from its second row, one row below it
    // from its third column; characters kept, dark grey on black.
    for (int y = 6; y <= 9; ++y) {
        for (int x : {61, 62}) {
            EXPECT_EQ(AttrAt(x, y), artview::kShadowAttr) << x << "," << y;
            EXPECT_EQ(CharAt(x, y), PatternChar(before, x, y));
        }
    }
    for (int x = 23; x <= 62; ++x) EXPECT_EQ(AttrAt(x, 9), artview::kShadowAttr) << x;
    EXPECT_NE(AttrAt(61, 5), artview::kShadowAttr) << "beside the top row";
    EXPECT_NE(AttrAt(22, 9), artview::kShadowAttr) << "below the first two columns";

    artview::ClearWindow(w);
    // Characters and attributes of the whole screen are compared, so the area given back has to
    // include the shadow cells outside the frame.
    EXPECT_EQ(0, std::memcmp(pc::text_buffer(), before.data(), before.size()));
}

TEST_F(Window, ABoxPastTheRightEdgeIsNarrowedAndItsShadowCut) {
    const auto before = FillPattern();
    artview::WINDOW_T* w =
        artview::DisplayWindow(70, 20, 20, 10, 0x1E, artview::kSingleFrame, nullptr, 0);
    ASSERT_NE(w, nullptr);
    // The box asked for would end at column 89 and row 29. Both ends are pulled in to the screen's
    // last column and row, which leaves no room for a shadow, so the win and frm limits coincide.
    EXPECT_EQ(w->frmright, 80);
    EXPECT_EQ(w->frmbottom, 25);
    EXPECT_EQ(w->winright, 80);
    EXPECT_EQ(w->winbottom, 25);
    EXPECT_EQ(CharAt(70, 20), 0xDA);
    EXPECT_EQ(CharAt(80, 20), 0xBF);
    EXPECT_EQ(CharAt(70, 25), 0xC0);
    EXPECT_EQ(CharAt(80, 25), 0xD9);
    EXPECT_EQ(AttrAt(80, 22), 0x1E) << "the frame covers where the shadow would be";
    artview::ClearWindow(w);
    EXPECT_EQ(0, std::memcmp(pc::text_buffer(), before.data(), before.size()));
}

TEST_F(Window, TitlePlacement) {
    struct Case {
        const char* name;
        int left, top, width;
        const char* title;
        int column;  // where the title starts
        const char* shown;
    };
    // The title starts at left + (width - length) / 2, rounded down: "abc" in 10 gives 10 + 7 / 2
    // = 13, with three border columns before it and four after.
    const Case cases[] = {
        {"an odd difference puts the extra column on the right", 10, 3, 10, "abc", 13, "abc"},
        {"an even difference centres", 10, 3, 10, "abcd", 13, "abcd"},
        {"a title longer than the box is cut to its width", 10, 3, 6, "abcdefgh", 10, "abcdef"},
        {"a title that ends in the screen's last cell", 75, 25, 6, "abcdef", 75, "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMachine();
        // A marker in the top row: if writing the title's last character into cell (80, 25)
        // scrolled the screen, this text would be gone from row 1.
        pc::move_cursor(1, 1);
        pc::put_text("top row");
        artview::WINDOW_T* w = artview::DisplayWindow(c.left, c.top, c.width, 4, 0x1E,
                                                      artview::kDoubleFrame, c.title, 0x1F);
        const int length = static_cast<int>(std::strlen(c.shown));
        EXPECT_EQ(RowText(c.top, c.column, c.column + length - 1), c.shown);
        EXPECT_EQ(AttrAt(c.column, c.top), 0x1F);
        EXPECT_EQ(RowText(1, 1, 7), "top row") << "the screen did not scroll";
        artview::ClearWindow(w);
    }
}

TEST_F(Window, FrameTypes) {
    struct Case {
        int type;
        uint8_t corner, border, side;
    };
    // Types 0 and 7 still give a frame, but one made of spaces.
    const Case cases[] = {
        {1, 0xDA, 0xC4, 0xB3}, {2, 0xC9, 0xCD, 0xBA}, {0, ' ', ' ', ' '}, {7, ' ', ' ', ' '}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The pattern is laid down again for each type, so characters left by the previous frame
        // cannot pass for this one's.
        FillPattern();
        artview::DisplayFrame(5, 5, 10, 4, 0x4E, c.type, 1);
        EXPECT_EQ(CharAt(5, 5), c.corner);
        EXPECT_EQ(CharAt(8, 5), c.border);
        EXPECT_EQ(CharAt(5, 6), c.side);
        EXPECT_EQ(CharAt(8, 6), ' ');
        for (int y = 5; y <= 8; ++y)
            for (int x = 5; x <= 14; ++x) EXPECT_EQ(AttrAt(x, y), 0x4E);
        EXPECT_NE(AttrAt(15, 5), 0x4E);
    }
}

TEST_F(Window, AFrameWithoutFillKeepsTheInterior) {
    const auto before = FillPattern();
    // The last argument is 0 here where FrameTypes passes 1: the border is drawn, but the interior
    // cell keeps its pattern character.
    artview::DisplayFrame(5, 5, 10, 4, 0x4E, artview::kSingleFrame, 0);
    EXPECT_EQ(CharAt(5, 5), 0xDA);
    EXPECT_EQ(CharAt(8, 6), PatternChar(before, 8, 6));
}

TEST_F(Window, OutputIsConfinedToTheInterior) {
    // A small console window is set first, so that finding the whole screen afterwards shows that
    // DisplayWindow widened it.
    pc::text_window(5, 5, 10, 10);
    artview::WINDOW_T* w =
        artview::DisplayWindow(21, 5, 40, 4, 0x7F, artview::kDoubleFrame, " Error ", 0x7F);
    int left, top, right, bottom;
    pc::window_rect(&left, &top, &right, &bottom);
    EXPECT_EQ(left, 1) << "after DisplayWindow the whole screen is the console window";
    EXPECT_EQ(bottom, 25);
    artview::SetScreenLimits(w);
    pc::window_rect(&left, &top, &right, &bottom);
    // The interior leaves out two columns on each side but only one row above and below: frame
    // columns 21 to 60 give 23 to 58, rows 5 to 8 give 6 and 7.
    EXPECT_EQ(left, 23);
    EXPECT_EQ(top, 6);
    EXPECT_EQ(right, 58);
    EXPECT_EQ(bottom, 7);
    // The cursor is counted from the window's own corner, so (1, 1) here is screen cell (23, 6).
    EXPECT_EQ(pc::cursor_column(), 1);
    EXPECT_EQ(pc::cursor_row(), 1);
    artview::ClearWindow(w);
    pc::window_rect(&left, &top, &right, &bottom);
    EXPECT_EQ(right, 80);
    EXPECT_EQ(bottom, 25);
}

}  // namespace
