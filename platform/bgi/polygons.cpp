// Filled polygons: the inside filled with the fill style, then the closed outline in the
// current colour, line style, thickness and write mode.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/bgi/canvas.h"

namespace pc::bgi {

namespace {

// The column where the edge from p to q crosses `row`, taken so that the fill ends on the
// outline. An edge steeper than a diagonal has one outline pixel a row: its column is the
// one the line routine sets there, rounded as it rounds from p. A flatter edge has a run of
// pixels in the row around its exact crossing, so the nearest column lies in that run.
int edge_column(Point p, Point q, int row) {
    const int64_t dx = int64_t{q.x} - p.x, dy = int64_t{q.y} - p.y;
    if (std::llabs(dx) < std::llabs(dy)) {
        const int64_t steps = std::llabs(int64_t{row} - p.y);
        const int64_t offset = (2 * steps * std::llabs(dx) + std::llabs(dy)) / (2 * std::llabs(dy));
        return static_cast<int>(p.x + (dx < 0 ? -offset : offset));
    }
    return static_cast<int>(std::lround(p.x + double(row - p.y) * double(dx) / double(dy)));
}

// An edge that crosses rows: from point `from` to the next point, between rows `top` and
// `bottom` (viewport coordinates, top < bottom).
struct Edge {
    size_t from;
    int top, bottom;
};

}  // namespace

void Canvas::fill_polygon(std::span<const Point> points) {
    if (points.size() >= 3) {
        std::vector<Edge> edges;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point p = points[i], q = points[(i + 1) % points.size()];
            if (p.y != q.y) edges.push_back(Edge{i, std::min(p.y, q.y), std::max(p.y, q.y)});
        }
        std::sort(edges.begin(), edges.end(),
                  [](const Edge& a, const Edge& b) { return a.top < b.top; });
        const auto [lowest, highest] = std::minmax_element(
            points.begin(), points.end(), [](Point p, Point q) { return p.y < q.y; });
        const Rect clip = clip_rect();
        const int y0 = std::max(viewport_.top + lowest->y, clip.top);
        const int y1 = std::min(viewport_.top + highest->y, clip.bottom);
        std::vector<Edge> active;
        auto next = edges.begin();
        std::vector<int> crossings;
        for (int y = y0; y <= y1; ++y) {
            // Each edge crosses the rows from its upper end down to the row above its
            // lower end, so a vertex shared by two edges counts once per row. Each edge's
            // crossing is taken from its first point, as the outline draws it.
            const int row = y - viewport_.top;
            for (; next != edges.end() && next->top <= row; ++next) active.push_back(*next);
            std::erase_if(active, [row](const Edge& e) { return e.bottom <= row; });
            crossings.clear();
            for (const Edge& e : active)
                crossings.push_back(
                    edge_column(points[e.from], points[(e.from + 1) % points.size()], row));
            std::sort(crossings.begin(), crossings.end());
            // Even-odd: the row is inside between the first and second crossing, the third
            // and fourth, and so on.
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                fill_span(y, viewport_.left + crossings[i], viewport_.left + crossings[i + 1]);
            }
        }
    }
    polyline(points, true);
}

}  // namespace pc::bgi
