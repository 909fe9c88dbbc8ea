// Fills: the predefined and user patterns, their alignment to the screen, bars, flood fills
// and filled polygons.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "canvas_fixture.h"

namespace pc::bgi {
namespace {

using FillTest = CanvasTest;

TEST_F(FillTest, BarShowsEachPatternAlignedToTheScreen) {
    struct Case {
        int style;
        std::array<const char*, 4> first_rows;  // x 0..7
    };
    const Case cases[] = {
        {kFillBackground, {"........", "........", "........", "........"}},
        {kFillSolid, {"22222222", "22222222", "22222222", "22222222"}},
        {kFillHorizontal, {"22222222", "22222222", "........", "........"}},
        {kFillSlashThin, {".......2", "......2.", ".....2..", "....2..."}},
        {kFillSlashThick, {"222.....", "22.....2", "2.....22", ".....222"}},
        {kFillBackslashThick, {"2222....", ".2222...", "..2222..", "...2222."}},
        {kFillBackslashThin, {"2.2..2.2", "22.2..2.", ".22.2..2", "2.22.2.."}},
        {kFillGrid, {"22222222", "2...2...", "2...2...", "2...2..."}},
        {kFillCrossHatch, {"2......2", ".2....2.", "..2..2..", "...22..."}},
        {kFillInterleave, {"22..22..", "..22..22", "22..22..", "..22..22"}},
        {kFillSparseDots, {"2.......", "........", "....2...", "........"}},
        {kFillDenseDots, {"2...2...", "........", "..2...2.", "........"}},
    };
    for (const Case& c : cases) {
        page->fill(7);
        ASSERT_EQ(canvas.set_fill_style(c.style, 2), kOk);
        canvas.bar(0, 0, 15, 11);
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(row(y, 0, 7), c.first_rows[y]) << "style " << c.style << " row " << y;
            EXPECT_EQ(row(y, 8, 15), c.first_rows[y]) << "style " << c.style << " row " << y;
            EXPECT_EQ(row(y + 8, 0, 7), c.first_rows[y]) << "style " << c.style << " row " << y;
        }
        EXPECT_EQ(row(12, 0, 15), "7777777777777777");
        EXPECT_EQ(pixel(16, 0), 7);
    }
}

TEST_F(FillTest, PatternStaysOnTheScreenGridWhereverTheBarStarts) {
    canvas.set_fill_style(kFillSlashThin, 2);
    canvas.bar(3, 9, 10, 10);
    EXPECT_EQ(row(9, 3, 10), "...2....");
    EXPECT_EQ(row(10, 3, 10), "..2.....");

    page->fill(0);
    canvas.set_viewport(101, 0, kMaxX, kMaxY, true);
    canvas.bar(0, 0, 7, 0);
    EXPECT_EQ(row(0, 101, 108), "..2.....");
}

TEST_F(FillTest, UserPatternAndReversedCornersAndNoOutline) {
    ASSERT_EQ(canvas.set_fill_pattern({0xF0, 0x0F, 0, 0, 0, 0, 0, 0x81}, 5), kOk);
    canvas.set_colour(15);
    canvas.bar(7, 2, 0, 0);
    EXPECT_EQ(rows(0, 0, 8, 2), (std::vector<std::string>{"5555.....", "....5555.", "........."}));
    EXPECT_EQ(count(15), 0);
    canvas.bar(0, 7, 7, 7);
    EXPECT_EQ(row(7, 0, 7), "5......5");
}

TEST_F(FillTest, BarIsClippedToTheViewport) {
    canvas.set_viewport(10, 10, 19, 19, true);
    canvas.bar(-5, -5, 100, 100);
    EXPECT_EQ(count(15), 100);
    EXPECT_EQ(extent().left, 10);
    EXPECT_EQ(extent().bottom, 19);
}

// A frame of colour 4 around x 11..29, y 11..19.
class FloodTest : public CanvasTest {
   protected:
    FloodTest() {
        canvas.set_colour(4);
        canvas.rectangle(10, 10, 30, 20);
        canvas.set_colour(15);
        canvas.set_fill_style(kFillSolid, 2);
    }
    static constexpr int kFrame = 2 * 21 + 2 * 9;
    static constexpr int kInside = 19 * 9;
};

TEST_F(FloodTest, StopsAtItsBorder) {
    ASSERT_EQ(canvas.flood_fill(15, 15, 4), kOk);
    EXPECT_EQ(count(2), kInside);
    EXPECT_EQ(count(4), kFrame);
    EXPECT_EQ(pixel(11, 11), 2);
    EXPECT_EQ(pixel(29, 19), 2);
}

TEST_F(FloodTest, LeaksThroughAGap) {
    set_pixel(30, 15, 0);
    canvas.flood_fill(15, 15, 4);
    EXPECT_EQ(count(2), kGraphicsWidth * kGraphicsHeight - (kFrame - 1));
}

TEST_F(FloodTest, ColoursOtherThanTheBorderDoNotStopIt) {
    set_pixel(20, 15, 9);
    canvas.flood_fill(15, 15, 9);  // the frame is not of the border colour
    EXPECT_EQ(count(2), kGraphicsWidth * kGraphicsHeight - 1);
}

TEST_F(FloodTest, PatternedFillInTheBorderColourStillStops) {
    canvas.set_fill_style(kFillInterleave, 4);
    canvas.flood_fill(15, 15, 4);
    EXPECT_EQ(count(4) + count(0), kGraphicsWidth * kGraphicsHeight);
    EXPECT_EQ(pixel(40, 40), 0);
    EXPECT_EQ(pixel(11, 11), 4);  // row 11 of the pattern is 0x33, bit 3 set
    EXPECT_EQ(pixel(12, 11), 0);
}

TEST_F(FloodTest, SeedOnTheBorderOrOutsideFillsNothing) {
    canvas.flood_fill(10, 15, 4);
    canvas.flood_fill(-1, 15, 4);
    canvas.flood_fill(640, 15, 4);
    EXPECT_EQ(count(2), 0);
}

TEST_F(FloodTest, ViewportBoundsTheFill) {
    canvas.set_viewport(100, 100, 149, 119, true);
    canvas.flood_fill(5, 5, 4);
    EXPECT_EQ(count(2), 50 * 20);
    EXPECT_EQ(extent().left, 10);  // the frame
    EXPECT_EQ(pixel(150, 100), 0);
}

// The area a flood fill takes, found pixel by pixel: the 4-connected pixels not of the
// border colour, inside `clip`, reached from (x, y).
std::vector<bool> flooded_area(const Page& page, const Rect& clip, int x, int y, uint8_t border) {
    std::vector<bool> area(page.size(), false);
    std::vector<Point> todo{{x, y}};
    while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        const size_t i = static_cast<size_t>(p.y * kGraphicsWidth + p.x);
        if (!clip.contains(p.x, p.y) || area[i] || page[i] == border) continue;
        area[i] = true;
        todo.insert(todo.end(), {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}});
    }
    return area;
}

// Screens of random pixels, where the border colour makes mazes of every shape, filled in
// viewports with and without clipping and in patterns that use the border colour itself:
// the fill takes exactly the area the pixel-by-pixel search finds and paints it as a bar
// in the same pattern would.
TEST_F(FloodTest, TakesTheAreaAPixelByPixelSearchFinds) {
    struct Case {
        Rect viewport;
        bool clip;
        int style, colour;
        int border_percent;  // of the pixels in the border colour
    };
    const Case cases[] = {
        {{0, 0, kMaxX, kMaxY}, true, kFillSolid, 2, 30},
        {{0, 0, kMaxX, kMaxY}, true, kFillInterleave, 4, 40},
        {{100, 50, 400, 300}, true, kFillHorizontal, 9, 45},
        {{100, 50, 400, 300}, false, kFillCrossHatch, 4, 35},
        {{0, 0, 0, kMaxY}, true, kFillSolid, 2, 20},
        {{0, 0, kMaxX, 0}, true, kFillSlashThick, 3, 20},
    };
    std::mt19937 random(16);
    for (const Case& c : cases) {
        for (uint8_t& p : *page) {
            const bool border =
                static_cast<int>(random() % 100) < c.border_percent || random() % 16 == 0;
            p = border ? 4 : 1;
        }
        canvas.set_viewport(c.viewport.left, c.viewport.top, c.viewport.right, c.viewport.bottom,
                            c.clip);
        canvas.set_fill_style(c.style, c.colour);
        const Page before = *page;
        // The fill's pattern on every pixel of the clip rectangle.
        Page painted = before;
        Canvas bar_canvas(painted, frame_font().data());
        bar_canvas.set_viewport(c.viewport.left, c.viewport.top, c.viewport.right,
                                c.viewport.bottom, c.clip);
        bar_canvas.set_fill_style(c.style, c.colour);
        bar_canvas.bar(-kGraphicsWidth, -kGraphicsHeight, kGraphicsWidth, kGraphicsHeight);
        const Rect clip = c.clip ? c.viewport : Rect{};
        for (const Point seed : {Point{0, 0}, Point{5, 0}, Point{150, 100}, Point{300, 200}}) {
            const int sx = c.viewport.left + seed.x, sy = c.viewport.top + seed.y;
            if (!Rect{}.contains(sx, sy)) continue;
            *page = before;
            ASSERT_EQ(canvas.flood_fill(seed.x, seed.y, 4), kOk);
            const std::vector<bool> area = flooded_area(before, clip, sx, sy, 4);
            int wrong = 0;
            for (size_t i = 0; i < page->size(); ++i)
                wrong += (*page)[i] != (area[i] ? painted[i] : before[i]);
            EXPECT_EQ(wrong, 0) << "viewport " << c.viewport.left << "," << c.viewport.top
                                << " seed " << seed.x << "," << seed.y;
        }
    }
}

TEST_F(FillTest, ConcavePolygonKeepsItsNotch) {
    const Point u[] = {{0, 0}, {8, 0}, {8, 6}, {6, 6}, {6, 2}, {2, 2}, {2, 6}, {0, 6}};
    canvas.set_fill_style(kFillSolid, 2);
    canvas.fill_polygon(u);
    EXPECT_EQ(rows(0, 0, 9, 7), (std::vector<std::string>{
                                    "FFFFFFFFF.",
                                    "F2222222F.",
                                    "F2FFFFF2F.",
                                    "F2F...F2F.",
                                    "F2F...F2F.",
                                    "F2F...F2F.",
                                    "FFF...FFF.",
                                    "..........",
                                }));
}

// On every row the fill lies between the outermost outline pixels and reaches them (the
// polygons are convex), whichever way an edge slopes and in whichever direction the
// outline draws it.
TEST_F(FillTest, TheFillStaysInsideTheOutline) {
    struct Case {
        const char* name;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"right edge steep, down to the left", {{10, 10}, {50, 10}, {40, 30}}},
        {"the same drawn the other way round", {{40, 30}, {50, 10}, {10, 10}}},
        {"mirrored", {{50, 10}, {10, 10}, {20, 30}}},
        {"upside down", {{10, 30}, {50, 30}, {40, 10}}},
        {"steep edges both ways", {{30, 10}, {40, 30}, {20, 30}}},
        {"steep edges both ways, drawn upwards", {{20, 30}, {40, 30}, {30, 10}}},
        {"flat edges", {{5, 20}, {60, 14}, {70, 27}, {15, 31}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->fill(0);
        canvas.set_fill_style(kFillSolid, 2);
        canvas.set_colour(4);
        canvas.fill_polygon(c.points);
        std::string outside, gaps;  // fill pixels beyond the outline, blanks inside; x,y
        for (int y = 0; y < 70; ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < 80; ++x)
                if (pixel(x, y) == 4) {
                    if (first < 0) first = x;
                    last = x;
                }
            for (int x = 0; x < 80; ++x) {
                const std::string at = std::to_string(x) + "," + std::to_string(y) + " ";
                if (pixel(x, y) == 2 && (x < first || x > last)) outside += at;
                if (pixel(x, y) == 0 && x > first && x < last) gaps += at;
            }
        }
        EXPECT_EQ(outside, "");
        EXPECT_EQ(gaps, "");
    }
    // The first case's right edge crosses row 11 at 49.5: the outline has its pixel at 49.
    page->fill(0);
    canvas.fill_polygon(cases[0].points);
    EXPECT_EQ(row(11, 46, 51), "2224..");
}

TEST_F(FillTest, SelfCrossingPolygonFillsByTheEvenOddRule) {
    // A bow tie: two triangles meeting at (10, 5).
    const Point bow[] = {{0, 0}, {20, 10}, {20, 0}, {0, 10}};
    canvas.set_fill_style(kFillSolid, 2);
    canvas.set_colour(0);
    canvas.fill_polygon(bow);
    EXPECT_EQ(pixel(3, 5), 2);
    EXPECT_EQ(pixel(17, 5), 2);
    EXPECT_EQ(pixel(10, 2), 0);
    EXPECT_EQ(pixel(10, 8), 0);
}

// Random polygons of up to 12 points, some reaching outside the screen, in a clipping
// viewport, their edges no steeper than a diagonal, so each crosses a row at the rounded
// exact column: the fill takes, row by row, the spans between every second crossing of all
// the edges, each edge from its upper row to the row above its lower one. (The outline, in
// colour 3, is drawn over the fill and left out of the comparison.)
TEST_F(FillTest, PolygonRowsAreTheSpansBetweenCrossingsOfAllEdges) {
    std::mt19937 random(17);
    const Rect viewport{20, 10, 600, 330};
    for (int shape = 0; shape < 40; ++shape) {
        std::vector<Point> points(3 + random() % 10);
        const auto steep = [&points](size_t i) {
            const Point p = points[i], q = points[(i + 1) % points.size()];
            return std::abs(q.x - p.x) < std::abs(q.y - p.y);
        };
        bool any_steep = true;
        while (any_steep) {
            for (Point& p : points)
                p = {static_cast<int>(random() % 700) - 30, static_cast<int>(random() % 400) - 30};
            any_steep = false;
            for (size_t i = 0; i < points.size(); ++i) any_steep = any_steep || steep(i);
        }
        page->fill(0);
        canvas.set_viewport(viewport.left, viewport.top, viewport.right, viewport.bottom, true);
        canvas.set_fill_style(kFillSolid, 2);
        canvas.set_colour(3);
        canvas.fill_polygon(points);

        Page expected{};
        for (int row = -30; row < 400; ++row) {
            const int y = viewport.top + row;
            if (y < viewport.top || y > viewport.bottom) continue;
            std::vector<double> crossings;
            for (size_t i = 0; i < points.size(); ++i) {
                const Point p = points[i], q = points[(i + 1) % points.size()];
                if (p.y == q.y || row < std::min(p.y, q.y) || row >= std::max(p.y, q.y)) continue;
                crossings.push_back(p.x + double(row - p.y) * (q.x - p.x) / (q.y - p.y));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const long from =
                    std::max<long>(viewport.left + std::lround(crossings[i]), viewport.left);
                const long to =
                    std::min<long>(viewport.left + std::lround(crossings[i + 1]), viewport.right);
                for (long x = from; x <= to; ++x)
                    expected[static_cast<size_t>(y * kGraphicsWidth + x)] = 2;
            }
        }
        int wrong = 0;
        for (size_t i = 0; i < page->size(); ++i)
            wrong += (*page)[i] != 3 && (*page)[i] != expected[i];
        EXPECT_EQ(wrong, 0) << "shape " << shape << " of " << points.size() << " points";
    }
}

}  // namespace
}  // namespace pc::bgi
