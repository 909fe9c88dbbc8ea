// The frame scaled into the window's letterbox, and only the rows that changed.
#include "platform/frontend/window/frame_scaler.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

constexpr uint32_t kBar = 0xDEAD00;

Frame stripes(int w, int h) {
    Frame f{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f.pixels[static_cast<size_t>(y) * w + x] = uint32_t(y << 8 | x);
    return f;
}

TEST(FrameScaler, EveryWindowPixelOfTheBoxShowsTheNearestFramePixelAndTheBarsAreLeft) {
    const Frame f = stripes(8, 4);
    FrameScaler s;
    ASSERT_TRUE(s.fit(8, 4, 20, 9));  // box 12x9 at x 4
    EXPECT_FALSE(s.fit(8, 4, 20, 9));
    EXPECT_EQ(s.box(), (WindowRect{4, 0, 12, 9}));
    std::vector<uint32_t> window(20 * 9, kBar);
    EXPECT_EQ(s.draw(f, {0, 4}, window.data(), 20), (RowSpan{0, 9}));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool in_box = x >= 4 && x < 16;
            const uint32_t want = in_box ? f.at((x - 4) * 8 / 12, y * 4 / 9) : kBar;
            EXPECT_EQ(window[static_cast<size_t>(y) * 20 + x], want) << x << "," << y;
        }
}

TEST(FrameScaler, DrawingSomeRowsTouchesOnlyTheWindowRowsThatShowThem) {
    const Frame f = stripes(8, 4);
    FrameScaler s;
    s.fit(8, 4, 12, 9);
    std::vector<uint32_t> window(12 * 9, kBar);
    // Frame row 1 covers window rows 3 and 4 (floor(y * 4 / 9) == 1).
    EXPECT_EQ(s.draw(f, {1, 2}, window.data(), 12), (RowSpan{3, 5}));
    for (int y = 0; y < 9; ++y) {
        const bool drawn = y == 3 || y == 4;
        EXPECT_EQ(window[static_cast<size_t>(y) * 12] != kBar, drawn) << y;
    }
    EXPECT_EQ(s.draw(f, {2, 2}, window.data(), 12), (RowSpan{5, 5}));        // nothing
    EXPECT_EQ(s.draw(stripes(4, 4), {0, 4}, window.data(), 12), RowSpan{});  // wrong size
}

TEST(FrameScaler, ChangedRowsAreFoundAndJoined) {
    const Frame a = stripes(8, 10);
    Frame b = a;
    b.pixels[2 * 8 + 3] = 1;
    b.pixels[3 * 8 + 0] = 1;
    b.pixels[7 * 8 + 7] = 1;
    EXPECT_EQ(changed_rows(a, b), (std::vector<RowSpan>{{2, 4}, {7, 8}}));
    EXPECT_TRUE(changed_rows(a, a).empty());
    EXPECT_EQ(changed_rows(a, stripes(8, 5)), (std::vector<RowSpan>{{0, 5}}));
    EXPECT_EQ(changed_rows(Frame{}, a), (std::vector<RowSpan>{{0, 10}}));

    Frame c = a;
    for (const RowSpan& span : changed_rows(c, b)) copy_rows(b, span, &c);
    EXPECT_EQ(c.pixels, b.pixels);
}

}  // namespace
}  // namespace pc
