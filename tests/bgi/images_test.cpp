// Stored images: the byte layout, get/put round trips in every mode, the edge rule, sizes
// and refused calls.
#include <functional>
#include <random>

#include "canvas_fixture.h"

namespace pc::bgi {
namespace {

using ImageTest = CanvasTest;

std::vector<uint8_t> take(const Canvas& canvas, int left, int top, int right, int bottom) {
    // Both corners are inclusive, and image_size gives 0 for a refused rectangle, which makes the
    // buffer empty.
    std::vector<uint8_t> image(image_size(left, top, right, bottom));
    // EXPECT rather than ASSERT, because a googletest ASSERT can only be used in a function that
    // returns void.
    EXPECT_EQ(canvas.get_image(left, top, right, bottom, image), kOk);
    return image;
}

TEST_F(ImageTest, StoredLayoutIsPlanesThreeToZeroPerRow) {
    set_pixel(0, 0, 1);
    set_pixel(1, 0, 8);
    set_pixel(9, 0, 15);
    set_pixel(2, 1, 6);
    // Ten pixels need two bytes per plane, so a row takes 4 * 2 = 8 bytes, the leftmost pixel in
    // the highest bit. Colour 15 at x 9 sets 0x40 in the second byte of all four planes; colour 6
    // at x 2 sets 0x20 in planes 2 and 1 only.
    const std::vector<uint8_t> image = take(canvas, 0, 0, 9, 1);
    EXPECT_EQ(image, (std::vector<uint8_t>{
                         9,    0,    1,    0,                             // width - 1, height - 1
                         0x40, 0x40, 0x00, 0x40, 0x00, 0x40, 0x80, 0x40,  // row 0: planes 3..0
                         0x00, 0x00, 0x20, 0x00, 0x20, 0x00, 0x00, 0x00,  // row 1
                         0,    0}));
}

TEST_F(ImageTest, ImageSize) {
    struct Case {
        int left, top, right, bottom;
        unsigned size;
    };
    // The size is 6 bytes plus, for each row, four planes of the width rounded up to whole bytes.
    // At 640 wide a row is 320 bytes: 204 rows give 65286, while 205 would give 65606 and so
    // return 0.
    const Case cases[] = {
        {0, 0, 0, 0, 6 + 4}, {0, 0, 7, 0, 6 + 4},
        {0, 0, 8, 0, 6 + 8}, {0, 0, 639, 203, 6 + 204 * 320},
        {0, 0, 639, 204, 0},  // above 65535
        {5, 0, 4, 0, 0},      // reversed
        {0, 5, 0, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image_size(c.left, c.top, c.right, c.bottom), c.size)
            << c.left << "," << c.top << "-" << c.right << "," << c.bottom;
}

TEST_F(ImageTest, RoundTripInEveryMode) {
    struct Case {
        int mode;
        std::function<uint8_t(uint8_t screen, uint8_t image)> result;
    };
    const Case cases[] = {
        {kPutCopy, [](uint8_t, uint8_t i) { return i; }},
        {kPutXor, [](uint8_t s, uint8_t i) { return uint8_t(s ^ i); }},
        {kPutOr, [](uint8_t s, uint8_t i) { return uint8_t(s | i); }},
        {kPutAnd, [](uint8_t s, uint8_t i) { return uint8_t(s & i); }},
        {kPutNot, [](uint8_t, uint8_t i) { return uint8_t(~i & 15); }},
    };
    // A fixed seed repeats the same screens on each run, so a failure can be reproduced.
    std::mt19937 random(3);
    for (const Case& c : cases) {
        for (uint8_t& p : *page) p = random() & 15;
        // A width of 13 leaves three unused bits in each plane's second byte; the check of column
        // 213 below shows that they are not drawn.
        const std::vector<uint8_t> image = take(canvas, 20, 30, 32, 36);  // 13 x 7
        // One copy serves as both inputs: the source block at (20, 30) and the old screen under
        // the target at (200, 100).
        const Page before = *page;
        ASSERT_EQ(canvas.put_image(200, 100, image, c.mode), kOk);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(pixel(200 + x, 100 + y),
                          c.result(before[(100 + y) * kGraphicsWidth + 200 + x],
                                   before[(30 + y) * kGraphicsWidth + 20 + x]))
                    << "mode " << c.mode << " at " << x << "," << y;
        EXPECT_EQ(pixel(213, 100), before[100 * kGraphicsWidth + 213]);
        EXPECT_EQ(pixel(199, 100), before[100 * kGraphicsWidth + 199]);
        EXPECT_EQ(pixel(200, 107), before[107 * kGraphicsWidth + 200]);
    }
}

TEST_F(ImageTest, NothingPastTheLeftTopOrRightEdgeAndCutAtTheBottom) {
    page->fill(3);
    const std::vector<uint8_t> image = take(canvas, 0, 0, 9, 6);  // 10 x 7 of colour 3
    struct Case {
        int x, y;
        int drawn;  // pixels of the image on the screen
    };
    // An image crossing the left, top or right edge is dropped whole: at x 630 it ends in column
    // 639 and is drawn, at 631 it is not. At the bottom only the overhang goes: y 345 leaves rows
    // 345 to 349, 5 * 10 = 50 pixels.
    const Case cases[] = {
        {0, 0, 70},     {-1, 0, 0},     {0, -1, 0},     {630, 0, 70},  {631, 0, 0},
        {100, 343, 70}, {100, 345, 50}, {100, 349, 10}, {100, 350, 0},
    };
    for (const Case& c : cases) {
        page->fill(0);
        ASSERT_EQ(canvas.put_image(c.x, c.y, image, kPutCopy), kOk);
        EXPECT_EQ(count(3), c.drawn) << c.x << "," << c.y;
    }
}

TEST_F(ImageTest, EdgeRuleIsTheScreensNotTheViewports) {
    page->fill(3);
    const std::vector<uint8_t> image = take(canvas, 0, 0, 9, 6);
    page->fill(0);
    canvas.set_viewport(100, 100, 200, 200, true);
    // The position is still relative to the viewport, so -100 lands on screen pixel (0, 0),
    // outside the viewport but drawn in full.
    canvas.put_image(-100, -100, image, kPutCopy);
    EXPECT_EQ(count(3), 70);
    EXPECT_EQ(pixel(0, 0), 3);
    page->fill(0);
    canvas.put_image(95, 0, image, kPutCopy);  // past the viewport, inside the screen
    EXPECT_EQ(count(3), 70);
}

TEST_F(ImageTest, GetImageIsRelativeToTheViewportAndReadsOffScreenAsZero) {
    set_pixel(100, 100, 9);
    canvas.set_viewport(100, 100, 200, 200, true);
    const std::vector<uint8_t> image = take(canvas, 0, 0, 0, 0);
    // The pixel data starts after the four header bytes. One pixel takes one byte per plane, and
    // colour 9 is 8 + 1, so only planes 3 and 0 have their top bit set.
    EXPECT_EQ(image[4 + 0], 0x80);  // plane 3
    EXPECT_EQ(image[4 + 3], 0x80);  // plane 0
    canvas.set_viewport(0, 0, kMaxX, kMaxY, true);
    page->fill(15);
    const std::vector<uint8_t> edge = take(canvas, 638, 0, 641, 0);
    // Columns 638 and 639 give the two top bits; 640 and 641 are off the screen and stay 0
    // although the page is full of 15.
    EXPECT_EQ(edge[4], 0xC0);
}

TEST_F(ImageTest, RefusedCallsDrawNothing) {
    std::vector<uint8_t> small(5);
    // A 10 by 10 image needs 6 + 10 * 8 = 86 bytes, far more than the five offered.
    EXPECT_EQ(canvas.get_image(0, 0, 9, 9, small), kError);
    EXPECT_EQ(canvas.get_image(9, 0, 0, 9, small), kError);
    std::vector<uint8_t> big(70000);
    EXPECT_EQ(canvas.get_image(0, 0, 639, 300, big), kError);

    page->fill(3);
    const std::vector<uint8_t> image = take(canvas, 0, 0, 9, 6);
    page->fill(0);
    const std::span<const uint8_t> whole(image);
    // The 10 by 7 image takes 62 bytes, of which the header and rows fill 60. Cutting three leaves
    // 59, one short of the last row's end; the next call does not even hold the header.
    EXPECT_EQ(canvas.put_image(0, 0, whole.first(image.size() - 3), kPutCopy), kError);
    EXPECT_EQ(canvas.put_image(0, 0, whole.first(3), kPutCopy), kError);
    EXPECT_EQ(canvas.put_image(0, 0, image, 5), kError);
    EXPECT_EQ(canvas.put_image(0, 0, image, -1), kError);
    // The page was cleared to 0 and the image is all colour 3, so even a partly drawn image would
    // lower this count.
    EXPECT_EQ(count(0), kGraphicsWidth * kGraphicsHeight);
}

}  // namespace
}  // namespace pc::bgi
