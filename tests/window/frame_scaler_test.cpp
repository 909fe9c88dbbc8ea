// The frame scaled into the window's letterbox, every frame pixel the same size, and only
// the rows that changed.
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

// How much of the window each frame pixel fills along one axis, in window pixels.
std::vector<double> coverage(const std::vector<ScaleTap>& taps, int src) {
    std::vector<double> filled(static_cast<size_t>(src));
    for (const ScaleTap& t : taps) {
        filled[static_cast<size_t>(t.a)] += 1.0 - t.weight / double(kFullWeight);
        filled[static_cast<size_t>(t.b)] += t.weight / double(kFullWeight);
    }
    return filled;
}

TEST(FrameScaler, EveryFramePixelFillsTheSameShareOfTheWindow) {
    struct Case {
        const char* name;
        int src, dst;
    };
    // Nearest-pixel scaling gives the text columns at 1.5 alternately one and two window
    // columns; here each one gets one and a half.
    const Case cases[] = {
        {"text columns at 1.5", 720, 1080},
        {"text columns in a 1000-pixel box", 720, 1000},
        {"text rows in a 540-pixel box", 400, 540},
        {"graphics columns in a 720-pixel box", 640, 720},
        {"graphics rows in a 1080-pixel box", 350, 1080},
        {"a whole multiple", 720, 1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScaleTap> taps = scale_taps(c.src, c.dst);
        ASSERT_EQ(taps.size(), static_cast<size_t>(c.dst));
        for (size_t i = 0; i < taps.size(); ++i) {
            // A window pixel shows one frame pixel, or the two either side of an edge.
            EXPECT_TRUE(taps[i].b == taps[i].a || taps[i].b == taps[i].a + 1) << i;
            if (i > 0) {
                EXPECT_GE(taps[i].a, taps[i - 1].a) << i;
            }
        }
        const std::vector<double> filled = coverage(taps, c.src);
        for (int x = 0; x < c.src; ++x)
            EXPECT_NEAR(filled[static_cast<size_t>(x)], double(c.dst) / c.src, 1.0 / 128) << x;
    }
}

TEST(FrameScaler, WholeMultiplesRepeatEachPixelAndSmallerWindowsTakeTheNearest) {
    const std::vector<ScaleTap> triple = scale_taps(8, 24);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(triple[static_cast<size_t>(i)], (ScaleTap{i / 3, i / 3, 0})) << i;
    const std::vector<ScaleTap> half = scale_taps(8, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(half[static_cast<size_t>(i)], (ScaleTap{2 * i + 1, 2 * i + 1, 0})) << i;
    EXPECT_TRUE(scale_taps(0, 10).size() == 10 && scale_taps(8, 0).empty());
}

TEST(FrameScaler, TheBoxShowsTheFrameAndTheBarsAreLeft) {
    const Frame f = stripes(8, 4);
    FrameScaler s;
    ASSERT_TRUE(s.fit(8, 4, 20, 9));  // box 12x9 at x 4
    EXPECT_FALSE(s.fit(8, 4, 20, 9));
    EXPECT_EQ(s.box(), (WindowRect{4, 0, 12, 9}));
    std::vector<uint32_t> window(20 * 9, kBar);
    EXPECT_EQ(s.draw(f, {0, 4}, window.data(), 20), (RowSpan{0, 9}));
    const std::vector<ScaleTap> columns = scale_taps(8, 12), rows = scale_taps(4, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 20; ++x) {
            const uint32_t got = window[static_cast<size_t>(y) * 20 + x];
            if (x < 4 || x >= 16) {
                EXPECT_EQ(got, kBar) << x << "," << y;
                continue;
            }
            const ScaleTap& across = columns[static_cast<size_t>(x - 4)];
            const ScaleTap& down = rows[static_cast<size_t>(y)];
            // Pixels inside a frame pixel show it as it is; the column and row numbers in
            // the stripes' green and blue lie between those of the pixels mixed.
            if (across.weight == 0 && down.weight == 0) {
                EXPECT_EQ(got, f.at(across.a, down.a)) << x << "," << y;
            } else {
                EXPECT_GE(got & 0xFF, uint32_t(across.a)) << x << "," << y;
                EXPECT_LE(got & 0xFF, uint32_t(across.b)) << x << "," << y;
                EXPECT_GE(got >> 8 & 0xFF, uint32_t(down.a)) << x << "," << y;
                EXPECT_LE(got >> 8 & 0xFF, uint32_t(down.b)) << x << "," << y;
            }
        }

    // One colour all over stays that colour, mixed or not.
    const Frame grey{8, 4, std::vector<uint32_t>(32, 0x808080)};
    ASSERT_TRUE(s.fit(8, 4, 13, 10));
    std::vector<uint32_t> other(13 * 10, kBar);
    s.draw(grey, {0, 4}, other.data(), 13);
    const WindowRect box = s.box();
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            EXPECT_EQ(other[static_cast<size_t>(y) * 13 + x], 0x808080u) << x << "," << y;
}

TEST(FrameScaler, DrawingSomeRowsTouchesOnlyTheWindowRowsThatShowThem) {
    const Frame f = stripes(8, 4);
    FrameScaler s;
    s.fit(8, 4, 12, 9);
    std::vector<uint32_t> window(12 * 9, kBar);
    // Frame row 1 is window rows 2.25 to 4.5: row 3 shows it alone, rows 2 and 4 mix it
    // with its neighbours.
    EXPECT_EQ(s.draw(f, {1, 2}, window.data(), 12), (RowSpan{2, 5}));
    for (int y = 0; y < 9; ++y) {
        const bool drawn = y >= 2 && y <= 4;
        EXPECT_EQ(window[static_cast<size_t>(y) * 12] != kBar, drawn) << y;
    }
    EXPECT_EQ(window[3 * 12], f.at(0, 1));
    EXPECT_EQ(s.draw(f, {2, 2}, window.data(), 12), RowSpan{});              // nothing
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
