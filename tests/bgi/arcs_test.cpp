// Circles, arcs, ellipses, sectors and pie slices: the aspect correction, the angles, the
// fill inside the outline.
#include "canvas_fixture.h"

namespace pc::bgi {
namespace {

using ArcTest = CanvasTest;

// All four edges are inclusive, as in extent(), so a single pixel has left equal to right and top
// equal to bottom.
bool same_rect(const Rect& r, int left, int top, int right, int bottom) {
    return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

TEST_F(ArcTest, CircleHasItsVerticalRadiusCorrectedForTheAspect) {
    EXPECT_EQ(Canvas::aspect_y_radius(40), 31);
    EXPECT_EQ(Canvas::aspect_y_radius(100), 77);
    canvas.circle(100, 100, 40);
    // The centre plus and minus 40 across and 31 down: columns 60 to 140, rows 69 to 131.
    EXPECT_TRUE(same_rect(extent(), 60, 69, 140, 131));
    EXPECT_EQ(pixel(140, 100), 15);
    EXPECT_EQ(pixel(100, 69), 15);
    EXPECT_EQ(pixel(100, 100), 0);
}

TEST_F(ArcTest, CircleOfRadiusZeroIsOnePixelAndNegativeIsNothing) {
    canvas.circle(10, 10, 0);
    EXPECT_EQ(count(15), 1);
    EXPECT_EQ(pixel(10, 10), 15);
    // The page is not cleared in between, so the count staying at 1 shows that the negative radius
    // added no pixel.
    canvas.circle(50, 50, -3);
    EXPECT_EQ(count(15), 1);
}

TEST_F(ArcTest, LineStyleDoesNotApplyButThicknessDoes) {
    canvas.circle(100, 100, 40);
    const int solid = count(15);
    page->fill(0);
    canvas.set_line_style(kLineDotted, 0, kThinLine);
    canvas.circle(100, 100, 40);
    EXPECT_EQ(count(15), solid);
    page->fill(0);
    canvas.set_line_style(kLineDotted, 0, kThickLine);
    canvas.circle(100, 100, 40);
    // A thick line widens the outline by one pixel on every side: 60 to 140 becomes 59 to 141, and
    // 69 to 131 becomes 68 to 132.
    EXPECT_TRUE(same_rect(extent(), 59, 68, 141, 132));
    EXPECT_GT(count(15), 2 * solid);
}

TEST_F(ArcTest, ArcRunsAnticlockwiseFromThreeOClock) {
    struct Case {
        int start, end;
        Rect expected;  // extent of the arc around (100, 100), radius 40 (31 high)
    };
    // Angles grow towards the top of the screen, so 0 to 90 covers rows 69 to 100. A start above
    // the end runs on through 0, and 45 to 765, two turns more, gives the full circle.
    const Case cases[] = {
        {0, 90, {100, 69, 140, 100}},       {90, 180, {60, 69, 100, 100}},
        {270, 90, {100, 69, 140, 131}},  // through 0
        {-90, 90, {100, 69, 140, 131}},     {0, 360, {60, 69, 140, 131}},
        {45, 45 + 720, {60, 69, 140, 131}},
    };
    for (const Case& c : cases) {
        // extent() measures the whole page, so the previous arc has to go first.
        page->fill(0);
        canvas.arc(100, 100, c.start, c.end, 40);
        const Rect r = extent();
        EXPECT_TRUE(
            same_rect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom))
            << c.start << ".." << c.end << ": " << r.left << "," << r.top << " " << r.right << ","
            << r.bottom;
    }
}

TEST_F(ArcTest, EllipseHasNoAspectCorrection) {
    canvas.ellipse(100, 100, 0, 360, 30, 10);
    EXPECT_TRUE(same_rect(extent(), 70, 90, 130, 110));
    page->fill(0);
    canvas.ellipse(100, 100, 0, 360, 0, 10);
    // With no width the ellipse shrinks to a vertical line from row 90 to 110, which is 21 pixels,
    // each counted once.
    EXPECT_TRUE(same_rect(extent(), 100, 90, 100, 110));
    EXPECT_EQ(count(15), 21);
}

TEST_F(ArcTest, FilledEllipseIsFilledInsideItsOutline) {
    canvas.set_fill_style(kFillSolid, 2);
    canvas.fill_ellipse(100, 100, 30, 20);
    EXPECT_TRUE(same_rect(extent(), 70, 80, 130, 120));
    for (int y = 80; y <= 120; ++y) {
        const std::string r = row(y, 60, 140);
        const size_t first = r.find_first_not_of('.'), last = r.find_last_not_of('.');
        // Without this stop an empty row would index the string with npos.
        ASSERT_NE(first, std::string::npos) << y;
        EXPECT_EQ(r[first], 'F') << y;
        EXPECT_EQ(r[last], 'F') << y;
        // In the row's text F is the outline and 2 the fill, so a dot between the first and last F
        // would be an unfilled gap.
        EXPECT_EQ(r.substr(first, last - first + 1).find('.'), std::string::npos) << y;
    }
    EXPECT_EQ(pixel(100, 100), 2);
}

TEST_F(ArcTest, PieSliceFillsItsQuarterAndDrawsBothRadii) {
    canvas.set_fill_style(kFillSolid, 2);
    canvas.pie_slice(100, 100, 0, 90, 40);
    EXPECT_TRUE(same_rect(extent(), 100, 69, 140, 100));
    EXPECT_EQ(pixel(110, 95), 2);
    EXPECT_EQ(pixel(120, 100), 15);  // radius along 3 o'clock
    EXPECT_EQ(pixel(100, 80), 15);   // radius along 12 o'clock
    EXPECT_EQ(pixel(90, 105), 0);
}

TEST_F(ArcTest, SectorOfMoreThanHalfATurnLeavesOutTheRest) {
    canvas.set_fill_style(kFillSolid, 2);
    canvas.sector(100, 100, 0, 270, 40, 20);
    EXPECT_EQ(pixel(110, 90), 2);    // upper right
    EXPECT_EQ(pixel(90, 90), 2);     // upper left
    EXPECT_EQ(pixel(90, 110), 2);    // lower left
    // The angles from 270 to 360 are the quarter below and to the right of the centre, the only
    // one this sector omits.
    EXPECT_EQ(pixel(110, 110), 0);   // lower right: outside
    EXPECT_EQ(pixel(100, 115), 15);  // radius along 6 o'clock
}

TEST_F(ArcTest, ShapesAreClippedToTheViewport) {
    canvas.set_viewport(0, 0, 99, 99, true);
    canvas.set_fill_style(kFillSolid, 2);
    canvas.fill_ellipse(100, 50, 30, 30);
    canvas.pie_slice(50, 100, 0, 180, 30);
    canvas.circle(0, 0, 20);
    // The three shapes cross the right, bottom and top left edges. The viewport begins at the
    // page's own corner, so only the right and bottom limits can show a spill.
    const Rect r = extent();
    EXPECT_LE(r.right, 99);
    EXPECT_LE(r.bottom, 99);
    EXPECT_EQ(pixel(99, 50), 2);
}

}  // namespace
}  // namespace pc::bgi
