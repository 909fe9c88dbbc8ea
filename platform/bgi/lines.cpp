// Lines, rectangles and polylines with the line style, thickness and write mode.
#include <algorithm>
#include <cstdlib>

#include "platform/bgi/canvas.h"

namespace pc::bgi {

void Canvas::begin_outline(const Pen& pen) {
    pen_ = pen;
    xor_pixels_.clear();
}

void Canvas::outline_pixel(int x, int y) {
    if (!clip_rect().contains(x, y)) return;
    if (pen_.mode == kXorMode)
        xor_pixels_.push_back(y * kGraphicsWidth + x);
    else
        at(x, y) = pen_.colour;
}

void Canvas::end_outline() {
    if (pen_.mode != kXorMode) return;
    std::sort(xor_pixels_.begin(), xor_pixels_.end());
    const auto end = std::unique(xor_pixels_.begin(), xor_pixels_.end());
    for (auto it = xor_pixels_.begin(); it != end; ++it) page_[*it] ^= pen_.colour;
    xor_pixels_.clear();
}

// One line from (x0, y0) to (x1, y1), absolute coordinates. Along the longer axis every
// step sets one pixel, the other axis rounded to the nearest; the pattern starts again at
// bit 15 with each line and counts the steps cut away by the clip rectangle too. A thick
// line adds the two neighbours across the longer axis.
void Canvas::segment(int x0, int y0, int x1, int y1) {
    const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const int64_t major_len = x_major ? std::llabs(dx) : std::llabs(dy);
    const int64_t minor_len = x_major ? std::llabs(dy) : std::llabs(dx);
    const int major_step = (x_major ? dx : dy) < 0 ? -1 : 1;
    const int minor_step = (x_major ? dy : dx) < 0 ? -1 : 1;
    const int64_t a0 = x_major ? x0 : y0, b0 = x_major ? y0 : x0;

    // The steps whose pixels lie inside the clip rectangle along the longer axis.
    const Rect clip = clip_rect();
    const int64_t lo = x_major ? clip.left : clip.top, hi = x_major ? clip.right : clip.bottom;
    int64_t first = major_step > 0 ? lo - a0 : a0 - hi;
    int64_t last = major_step > 0 ? hi - a0 : a0 - lo;
    first = std::max<int64_t>(first, 0);
    last = std::min(last, major_len);
    if (first > last) return;

    // Minor offset of step i: floor((2 i minor + major) / (2 major)).
    const int64_t den = std::max<int64_t>(2 * major_len, 1);
    const int64_t num = 2 * first * minor_len + major_len;
    int64_t minor = num / den, rest = num % den;
    const int spread = pen_.thickness == kThickLine ? 1 : 0;
    for (int64_t i = first; i <= last; ++i) {
        if (pen_.pattern & (0x8000u >> (i & 15))) {
            const int a = static_cast<int>(a0 + i * major_step);
            const int b = static_cast<int>(b0 + minor * minor_step);
            for (int o = -spread; o <= spread; ++o) {
                if (x_major)
                    outline_pixel(a, b + o);
                else
                    outline_pixel(b + o, a);
            }
        }
        rest += 2 * minor_len;
        if (rest >= den) {
            rest -= den;
            ++minor;
        }
    }
}

void Canvas::line(int x0, int y0, int x1, int y1) {
    begin_outline(Pen{colour_, line_pattern_, thickness_, write_mode_});
    segment(viewport_.left + x0, viewport_.top + y0, viewport_.left + x1, viewport_.top + y1);
    end_outline();
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
    const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    polyline(corners, true);
}

void Canvas::polyline(std::span<const Point> points, bool close) {
    if (points.empty()) return;
    begin_outline(Pen{colour_, line_pattern_, thickness_, write_mode_});
    const int ox = viewport_.left, oy = viewport_.top;
    auto draw = [&](Point p, Point q) { segment(ox + p.x, oy + p.y, ox + q.x, oy + q.y); };
    if (points.size() == 1) draw(points[0], points[0]);
    for (size_t i = 1; i < points.size(); ++i) draw(points[i - 1], points[i]);
    const Point first = points.front(), last = points.back();
    if (close && points.size() > 2 && (first.x != last.x || first.y != last.y)) draw(last, first);
    end_outline();
}

void Canvas::draw_polygon(std::span<const Point> points) {
    polyline(points, false);
}

}  // namespace pc::bgi
