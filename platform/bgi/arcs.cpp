// Circles, arcs, ellipses, filled ellipses, sectors and pie slices. Outlines are drawn in
// the current colour and thickness, always solid and copied (the line style and the write
// mode are for lines); fills use the fill style. Circles and pie slices take the EGA
// screen's pixel shape into account: their vertical radius is shortened.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/bgi/canvas.h"

namespace pc::bgi {

namespace {

// The EGA's 640x350 pixels are taller than wide: x aspect : y aspect.
constexpr int64_t kAspectX = 7750;
constexpr int64_t kAspectY = 10000;

// Radii beyond this draw nothing: coordinates are 16-bit values.
constexpr int kMaxRadius = 32767;

constexpr double kFullTurn = 360.0;

// One pixel of the outline's upper right quarter, offsets from the centre with y upward.
struct QuarterPoint {
    int x, y;
    bool flat;  // the outline runs closer to horizontal than to vertical here
};

// The upper right quarter of the ellipse with half-axes a and b, from the top (0, b) to the
// right (a, 0), by the midpoint rule; every value is 4 times the decision function.
std::vector<QuarterPoint> quarter(int a, int b) {
    std::vector<QuarterPoint> points;
    if (b == 0) {
        for (int x = 0; x <= a; ++x) points.push_back({x, 0, true});
        return points;
    }
    const int64_t a2 = int64_t{a} * a, b2 = int64_t{b} * b;
    int64_t x = 0, y = b;
    int64_t d = 4 * b2 - 4 * a2 * b + a2;
    while (b2 * x < a2 * y) {
        points.push_back({int(x), int(y), true});
        if (d >= 0) {
            --y;
            d -= 8 * a2 * y;
        }
        ++x;
        d += 4 * b2 * (2 * x + 1);
    }
    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        points.push_back({int(x), int(y), false});
        if (d <= 0) {
            ++x;
            d += 8 * b2 * x;
        }
        --y;
        d += 4 * a2 * (1 - 2 * y);
    }
    return points;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The part of a turn from `start` anticlockwise to `end`, in degrees.
struct Sweep {
    double start = 0, size = kFullTurn;
    bool full = true;

    Sweep(int from, int to) {
        const int64_t span = int64_t{to} - from;
        if (span >= 360 || span <= -360) return;
        start = std::fmod(std::fmod(double(from), kFullTurn) + kFullTurn, kFullTurn);
        size = std::fmod(std::fmod(double(span), kFullTurn) + kFullTurn, kFullTurn);
        full = false;
    }
    // Whether the direction `degrees` lies on the sweep.
    bool holds(double degrees) const {
        if (full) return true;
        const double from_start = std::fmod(degrees - start + 2 * kFullTurn, kFullTurn);
        constexpr double kSlack = 1e-9;
        return from_start <= size + kSlack || from_start >= kFullTurn - kSlack;
    }
};

// The direction of an offset (x right, y up) from the centre of an ellipse with half-axes
// a and b, measured on the circle the ellipse is squeezed from.
double direction(int x, int y, int a, int b) {
    const double rad = a > 0 && b > 0 ? std::atan2(double(y) * a, double(x) * b)
                                      : std::atan2(double(y), double(x));
    return rad * 180.0 / std::numbers::pi;
}

// The point of the ellipse at `degrees`, as an offset with y downward.
Point ellipse_point(double degrees, int a, int b) {
    return Point{static_cast<int>(std::lround(a * std::cos(radians(degrees)))),
                 static_cast<int>(-std::lround(b * std::sin(radians(degrees))))};
}

bool drawable(int a, int b) {
    return a >= 0 && b >= 0 && a <= kMaxRadius && b <= kMaxRadius;
}

}  // namespace

int Canvas::aspect_y_radius(int radius) {
    return static_cast<int>(int64_t{radius} * kAspectX / kAspectY);
}

void Canvas::elliptic_arc(int cx, int cy, int start, int end, int a, int b) {
    if (!drawable(a, b)) return;
    const Sweep sweep(start, end);
    const bool thick = thickness_ == kThickLine;
    for (const QuarterPoint& q : quarter(a, b)) {
        for (const int sx : {1, -1}) {
            if (sx < 0 && q.x == 0) continue;
            for (const int sy : {1, -1}) {
                if (sy < 0 && q.y == 0) continue;
                if (!sweep.holds(direction(sx * q.x, sy * q.y, a, b))) continue;
                const int px = cx + sx * q.x, py = cy - sy * q.y;
                plot(px, py, colour_);
                if (!thick) continue;
                if (q.flat) {
                    plot(px, py - 1, colour_);
                    plot(px, py + 1, colour_);
                } else {
                    plot(px - 1, py, colour_);
                    plot(px + 1, py, colour_);
                }
            }
        }
    }
}

// The part of the filled ellipse inside the sweep, then its outline: the arc and the two
// radii to the arc's ends.
void Canvas::elliptic_sector(int cx, int cy, int start, int end, int a, int b) {
    if (!drawable(a, b)) return;
    const Sweep sweep(start, end);
    if (a > 0 && b > 0) {
        std::vector<int> half_width(b + 1, 0);
        for (const QuarterPoint& q : quarter(a, b))
            half_width[q.y] = std::max(half_width[q.y], q.x);
        const double s = radians(sweep.start), e = radians(sweep.start + sweep.size);
        const double sx = std::cos(s), sy = std::sin(s), ex = std::cos(e), ey = std::sin(e);
        const bool wide = sweep.size > kFullTurn / 2;
        // Offsets scaled so that the ellipse becomes a circle: (x b, y a).
        auto inside = [&](int x, int y) {
            if (sweep.full) return true;
            const double u = double(x) * b, v = double(y) * a;
            const bool after_start = sx * v - sy * u >= 0;
            const bool before_end = u * ey - v * ex >= 0;
            return wide ? after_start || before_end : after_start && before_end;
        };
        const Rect clip = clip_rect();
        for (int dy = -b; dy <= b; ++dy) {
            const int py = cy - dy;
            if (py < clip.top || py > clip.bottom) continue;
            const int w = half_width[std::abs(dy)];
            if (sweep.full) {
                fill_span(py, cx - w, cx + w);
                continue;
            }
            const int x0 = std::max(-w, clip.left - cx), x1 = std::min(w, clip.right - cx);
            for (int dx = x0; dx <= x1; ++dx)
                if (inside(dx, dy)) at(cx + dx, py) = fill_colour_at(cx + dx, py);
        }
    }
    elliptic_arc(cx, cy, start, end, a, b);
    const Point p = ellipse_point(sweep.start, a, b);
    const Point q = ellipse_point(sweep.start + sweep.size, a, b);
    begin_outline(Pen{colour_, 0xFFFF, thickness_, kCopyMode});
    segment(cx, cy, cx + p.x, cy + p.y);
    segment(cx, cy, cx + q.x, cy + q.y);
    end_outline();
}

void Canvas::circle(int x, int y, int radius) {
    elliptic_arc(viewport_.left + x, viewport_.top + y, 0, 360, radius, aspect_y_radius(radius));
}

void Canvas::arc(int x, int y, int start_angle, int end_angle, int radius) {
    elliptic_arc(viewport_.left + x, viewport_.top + y, start_angle, end_angle, radius,
                 aspect_y_radius(radius));
}

void Canvas::ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
    elliptic_arc(viewport_.left + x, viewport_.top + y, start_angle, end_angle, x_radius, y_radius);
}

void Canvas::fill_ellipse(int x, int y, int x_radius, int y_radius) {
    const int cx = viewport_.left + x, cy = viewport_.top + y;
    if (!drawable(x_radius, y_radius)) return;
    if (x_radius > 0 && y_radius > 0) {
        std::vector<int> half_width(y_radius + 1, 0);
        for (const QuarterPoint& q : quarter(x_radius, y_radius))
            half_width[q.y] = std::max(half_width[q.y], q.x);
        for (int dy = -y_radius; dy <= y_radius; ++dy)
            fill_span(cy + dy, cx - half_width[std::abs(dy)], cx + half_width[std::abs(dy)]);
    }
    elliptic_arc(cx, cy, 0, 360, x_radius, y_radius);
}

void Canvas::sector(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
    elliptic_sector(viewport_.left + x, viewport_.top + y, start_angle, end_angle, x_radius,
                    y_radius);
}

void Canvas::pie_slice(int x, int y, int start_angle, int end_angle, int radius) {
    elliptic_sector(viewport_.left + x, viewport_.top + y, start_angle, end_angle, radius,
                    aspect_y_radius(radius));
}

}  // namespace pc::bgi
