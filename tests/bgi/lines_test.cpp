// Lines: styles, user pattern, thickness, clipping with the pattern's phase, XOR outlines.
#include <random>

#include "canvas_fixture.h"

namespace pc::bgi {
namespace {

using LineTest = CanvasTest;

TEST_F(LineTest, TwentyPixelLineInEachStyle) {
    struct Case {
        int style;
        uint16_t pattern;
        const char* pixels;  // row 0, x 0..19
    };
    // The built-in styles are given pattern 0 and still draw, so the pattern counts only for
    // kLineUserPattern. It repeats every 16 pixels: 0x8001 has both end bits set, which lights x 0
    // and 15, then 16 as the start of the next round.
    const Case cases[] = {
        {kLineSolid, 0, "FFFFFFFFFFFFFFFFFFFF"},
        {kLineDotted, 0, "FF..FF..FF..FF..FF.."},
        {kLineDashDot, 0, "FFFF...FFFFFF...FFFF"},
        {kLineDashed, 0, "FFFFF...FFFFF...FFFF"},
        {kLineUserPattern, 0x8001, "F..............FF..."},
        {kLineUserPattern, 0x0000, "...................."},
    };
    for (const Case& c : cases) {
        page->fill(0);
        ASSERT_EQ(canvas.set_line_style(c.style, c.pattern, kThinLine), kOk);
        canvas.line(0, 0, 19, 0);
        EXPECT_EQ(row(0, 0, 19), c.pixels) << "style " << c.style;
        // A thin line must leave the row below it untouched.
        EXPECT_EQ(row(1, 0, 19), "....................") << "style " << c.style;
    }
}

TEST_F(LineTest, ThickLineSpreadsAcrossItsLongerAxis) {
    canvas.set_line_style(kLineSolid, 0, kThickLine);
    canvas.set_colour(9);
    // The line is longer in x, so each column gets three pixels stacked in y: at x 2 the line is
    // at y 2 and fills rows 1 to 3, at x 8 it is at y 4 and fills rows 3 to 5. No column is added
    // before x 2 or after x 9.
    canvas.line(2, 2, 9, 4);
    EXPECT_EQ(rows(0, 0, 11, 6), (std::vector<std::string>{
                                     "............",
                                     "..99........",
                                     "..999999....",
                                     "..99999999..",
                                     "....999999..",
                                     "........99..",
                                     "............",
                                 }));
    page->fill(0);
    // Longer in y, so the three pixels now lie side by side, at x 4 to 6.
    canvas.line(5, 0, 5, 2);
    EXPECT_EQ(rows(3, 0, 7, 2), (std::vector<std::string>{".999.", ".999.", ".999."}));
}

TEST_F(LineTest, ClippedLineKeepsThePatternPhaseOfItsStart) {
    canvas.set_line_style(kLineDotted, 0, kThinLine);
    ASSERT_EQ(canvas.set_viewport(10, 10, 19, 19, true), kOk);
    canvas.line(-3, 2, 12, 2);  // x 7..22 on the screen
    // The pattern counts from x 7, although nothing shows before x 10: it is on at 7-8, 11-12,
    // 15-16 and 19-20. The viewport leaves 11, 12, 15, 16 and 19, five pixels. Counting from the
    // clipped start would light 10 and 11 instead.
    EXPECT_EQ(row(12, 5, 24), "......FF..FF..F.....");
    EXPECT_EQ(count(15), 5);

    page->fill(0);
    // Without clipping the viewport only moves the origin, so the same call shows the whole line.
    ASSERT_EQ(canvas.set_viewport(10, 10, 19, 19, false), kOk);
    canvas.line(-3, 2, 12, 2);
    EXPECT_EQ(row(12, 5, 24), "..FF..FF..FF..FF....");
}

TEST_F(LineTest, LineFarOutsideTheScreenDrawsOnlyItsVisiblePart) {
    canvas.line(-30000, 100, 30000, 100);
    EXPECT_EQ(count(15), kGraphicsWidth);
    page->fill(0);
    // Outside on both axes, so clipping leaves nothing, not even a pixel pulled to the edge.
    canvas.line(-30000, -5, -1, -5);
    EXPECT_EQ(count(15), 0);
}

TEST_F(LineTest, LineToDrawsFromThePositionAndMovesIt) {
    canvas.move_to(1, 1);
    canvas.line_to(4, 1);
    // Starts at (4, 1), where the previous call left the position.
    canvas.line_to(4, 3);
    EXPECT_EQ(rows(0, 0, 5, 3), (std::vector<std::string>{"......", ".FFFF.", "....F.", "....F."}));
    EXPECT_EQ(canvas.position().x, 4);
    EXPECT_EQ(canvas.position().y, 3);
}

TEST_F(LineTest, XorOutlinesDrawnTwiceRestoreTheScreen) {
    std::mt19937 random(7);
    // A fixed seed gives the same background in each run, and mixed colours show whether the old
    // pixels really come back.
    for (uint8_t& p : *page) p = random() & 15;
    const Page before = *page;
    canvas.set_write_mode(kXorMode);
    canvas.set_colour(13);
    const Point poly[] = {{50, 50}, {120, 60}, {70, 140}, {50, 50}};
    for (int thickness : {kThinLine, kThickLine}) {
        canvas.set_line_style(kLineDashed, 0, thickness);
        // Both passes flip the same pixels the same number of times, even where figures cross, so
        // the second undoes the first: p ^ 13 ^ 13 is p.
        for (int pass = 0; pass < 2; ++pass) {
            canvas.line(3, 7, 300, 200);
            canvas.rectangle(20, 20, 200, 100);
            canvas.draw_polygon(poly);
            canvas.move_to(400, 10);
            canvas.line_to(390, 300);
            // Without this check, drawing nothing at all would pass.
            if (pass == 0) {
                EXPECT_NE(*page, before);
            }
        }
        EXPECT_EQ(*page, before) << "thickness " << thickness;
    }
}

TEST_F(LineTest, XorRectangleFlipsEachCornerOnce) {
    canvas.set_write_mode(kXorMode);
    canvas.rectangle(10, 10, 20, 15);
    // Two full rows of 11 and two sides of 4, as rows 10 and 15 already hold the corners: 30
    // pixels. A corner drawn by both a row and a side would flip twice and vanish.
    EXPECT_EQ(count(15), 2 * 11 + 2 * 4);
    EXPECT_EQ(pixel(10, 10), 15);
    EXPECT_EQ(pixel(20, 15), 15);
}

TEST_F(LineTest, CopyModeDrawsOverWhateverIsThere) {
    page->fill(6);
    canvas.set_colour(1);
    canvas.line(0, 0, 3, 0);
    // XOR would have given 6 ^ 1 = 7; copying gives the 1 itself.
    EXPECT_EQ(row(0, 0, 4), "11116");
}

}  // namespace
}  // namespace pc::bgi
