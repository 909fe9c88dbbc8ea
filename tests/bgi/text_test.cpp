// Text: bitmap glyphs, sizes, justification, direction and clipping; the stroked fonts'
// heights and widths at every size and their placement.
#include "canvas_fixture.h"

namespace pc::bgi {
namespace {

using TextTest = CanvasTest;

// All four edges are inclusive: a glyph 8 wide at x 10 has its right edge at 17.
bool same_rect(const Rect& r, int left, int top, int right, int bottom) {
    return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

TEST_F(TextTest, BitmapGlyphIsScaledBySize) {
    canvas.text_at(10, 10, "L");
    EXPECT_EQ(rows(10, 10, 17, 17),
              (std::vector<std::string>{"F.......", "F.......", "F.......", "F.......", "F.......",
                                        "F.......", "F.......", "FFFFFFFF"}));
    page->fill(0);
    canvas.set_text_style(kDefaultFont, kHorizontal, 3);
    canvas.text_at(10, 10, "L");
    EXPECT_TRUE(same_rect(extent(), 10, 10, 33, 33));
    // The L has 8 pixels in its foot and 7 above it, and at size 3 each becomes a 3 x 3 block: 135
    // pixels. The box is 24 wide, from 10 to 33.
    EXPECT_EQ(count(15), (8 + 7) * 9);
}

TEST_F(TextTest, BitmapHeightAndWidthForEverySize) {
    for (int size = 1; size <= 10; ++size) {
        canvas.set_text_style(kDefaultFont, kHorizontal, size);
        EXPECT_EQ(canvas.text_height("abc"), 8 * size);
        EXPECT_EQ(canvas.text_width("abc"), 24 * size);
    }
    // Size 0 counts as 1 for the bitmap font, and sizes above 10 are held at 10.
    canvas.set_text_style(kDefaultFont, kHorizontal, 0);
    EXPECT_EQ(canvas.text_height("x"), 8);
    canvas.set_text_style(kDefaultFont, kHorizontal, 25);
    EXPECT_EQ(canvas.text_settings().char_size, 10);
}

TEST_F(TextTest, JustificationPlacesTheTextBoxAroundThePoint) {
    struct Case {
        int horiz, vert;
        Rect box;  // "ab" (16 x 8) at (100, 50)
    };
    // The point itself belongs to the box. Right alignment makes it the last column, 100 - 15 =
    // 85, and bottom alignment the last row, 50 - 7 = 43; centring takes off half the size, 100 -
    // 8 = 92 and 50 - 4 = 46.
    const Case cases[] = {
        {kAlignLeft, kAlignTop, {100, 50, 115, 57}},
        {kAlignCentre, kAlignCentre, {92, 46, 107, 53}},
        {kAlignRight, kAlignBottom, {85, 43, 100, 50}},
        {kAlignLeft, kAlignBottom, {100, 43, 115, 50}},
    };
    for (const Case& c : cases) {
        page->fill(0);
        ASSERT_EQ(canvas.set_text_justify(c.horiz, c.vert), kOk);
        canvas.text_at(100, 50, "ab");
        const Rect r = extent();
        EXPECT_TRUE(same_rect(r, c.box.left, c.box.top, c.box.right, c.box.bottom))
            << c.horiz << "/" << c.vert << ": " << r.left << "," << r.top;
    }
}

TEST_F(TextTest, VerticalTextReadsUpwardsTurnedAnticlockwise) {
    canvas.set_text_style(kDefaultFont, kVertical, 1);
    // Two glyphs make a box 8 wide and 16 high, rows 50 to 65, still placed by its top left
    // corner.
    canvas.text_at(100, 50, "LX");
    EXPECT_TRUE(same_rect(extent(), 100, 50, 107, 65));
    // The L, first, at the bottom: its left column along the bottom, its foot at the right.
    EXPECT_EQ(rows(100, 58, 107, 65),
              (std::vector<std::string>{".......F", ".......F", ".......F", ".......F", ".......F",
                                        ".......F", ".......F", "FFFFFFFF"}));
}

TEST_F(TextTest, BitmapGlyphsThatDoNotFitTheViewportAreLeftOut) {
    canvas.set_viewport(0, 0, 99, 99, true);
    // The "a" covers 88 to 95 and fits. The "b" would need 96 to 103 in a viewport ending at 99,
    // so it is dropped whole, not cut.
    canvas.text_at(88, 0, "ab");
    EXPECT_TRUE(same_rect(extent(), 88, 0, 95, 7));
    // A dropped glyph still takes its space: "a" at -4 is left out and "b" is drawn at 4.
    canvas.text_at(-4, 20, "ab");
    EXPECT_EQ(pixel(0, 20), 0);
    EXPECT_EQ(pixel(4, 20), 15);
}

// Heights at sizes 1..10 of a font 28 units high (21 above the baseline, 7 below), of the
// Small font (a third of that) and of the script fonts (12 below).
constexpr int kHeights28[] = {17, 19, 21, 28, 37, 47, 56, 70, 84, 112};
// Rounded to the nearest pixel from 28 / 3: size 1 is 9.33 * 3 / 5 = 5.6, so 6, and size 4 is 9.
constexpr int kHeightsSmall[] = {6, 6, 7, 9, 12, 16, 19, 23, 28, 37};
// Based on 21 + 12 = 33, with halves rounded up: size 8 is 82.5 and gives 83.
constexpr int kHeights33[] = {20, 22, 25, 33, 44, 55, 66, 83, 99, 132};
// Magnification by size: numerator, denominator.
constexpr int kMagnification[][2] = {{3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                     {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

TEST_F(TextTest, StrokedFontHeightAndWidthForEverySize) {
    struct Case {
        int font;
        const int* heights;
        int h_width;  // of "H" at size 4, in pixels
        int den;      // design units per pixel at size 4
    };
    const Case cases[] = {
        {kTriplexFont, kHeights28, 24, 1},       {kSmallFont, kHeightsSmall, 22, 3},
        {kSansSerifFont, kHeights28, 22, 1},     {kGothicFont, kHeights28, 24, 1},
        {kScriptFont, kHeights33, 24, 1},        {kSimplexFont, kHeights28, 22, 1},
        {kTriplexScriptFont, kHeights33, 24, 1}, {kComplexFont, kHeights28, 24, 1},
        {kEuropeanFont, kHeights28, 26, 1},
    };
    for (const Case& c : cases) {
        for (int size = 1; size <= 10; ++size) {
            ASSERT_EQ(canvas.set_text_style(c.font, kHorizontal, size), kOk);
            EXPECT_EQ(canvas.text_height("H"), c.heights[size - 1])
                << "font " << c.font << " size " << size;
            const auto [num, den] = kMagnification[size - 1];
            const int units = 3 * c.h_width * num, per = den * c.den;
            // Rounds to the nearest pixel in whole numbers, once for the entire string. Small font
            // at size 1: units are 3 * 22 * 3 = 198 and per is 5 * 3 = 15, so (396 + 15) / 30
            // gives 13. Rounding each H from 4.4 to 4 would give 12.
            EXPECT_EQ(canvas.text_width("HHH"), (2 * units + per) / (2 * per))
                << "font " << c.font << " size " << size;
        }
        // Index 3 is size 4, whose magnification is 1. The bitmap font takes size 0 as size 1
        // instead.
        canvas.set_text_style(c.font, kHorizontal, 0);
        EXPECT_EQ(canvas.text_height("H"), c.heights[3]) << "size 0 is the natural size";
    }
}

TEST_F(TextTest, StrokedGlyphSitsOnItsBaselineBelowTheTopOfTheBox) {
    canvas.set_text_style(kSimplexFont, kHorizontal, 4);
    canvas.text_at(100, 50, "H");
    // The strokes start 4 pixels into the glyph's width of 22 and run from the top of the box down
    // to the baseline, 50 + 21 = 71. The 7 units below the baseline stay empty.
    EXPECT_TRUE(same_rect(extent(), 104, 50, 118, 71));
    EXPECT_EQ(pixel(104, 55), 15);
    EXPECT_EQ(row(60, 104, 118), "FFFFFFFFFFFFFFF");  // the bar of the H

    page->fill(0);
    canvas.set_text_style(kSimplexFont, kVertical, 4);
    canvas.text_at(100, 50, "H");
    // Turned, the width of 22 covers rows 50 to 71 and is read upwards: the 4 pixels of space lie
    // at the bottom, so the H ends at 71 - 4 = 67 and starts at 53.
    EXPECT_TRUE(same_rect(extent(), 100, 53, 121, 67));
}

TEST_F(TextTest, StrokedTextIsCutAtTheViewport) {
    canvas.set_viewport(0, 0, 109, 99, true);
    canvas.set_text_style(kTriplexFont, kHorizontal, 4);
    canvas.text_at(100, 50, "HHHH");
    // Stroked glyphs are cut pixel by pixel, where bitmap ones are left out whole: the first H, 24
    // wide from x 100, shows up to column 109.
    EXPECT_EQ(extent().right, 109);
    EXPECT_GT(count(15), 0);
}

TEST_F(TextTest, CharactersWithoutAStrokedGlyphAreSkipped) {
    canvas.set_text_style(kSimplexFont, kHorizontal, 4);
    // The two codes between the letters add no width. The second escape ends at C8, because H is
    // not a hexadecimal digit.
    EXPECT_EQ(canvas.text_width("H\x01\xC8H"), canvas.text_width("HH"));
}

}  // namespace
}  // namespace pc::bgi
