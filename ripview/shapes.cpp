// Polygons ("P" closed, "p" filled, "l" open) and the Bezier curve ("Z").
#include <cmath>

#include "platform/bgi/graphics.h"
#include "ripview/args.h"
#include "ripview/commands.h"

namespace ripview {

namespace bgi = pc::bgi;

namespace {

constexpr int kMaxPoints = 200;
// The points of the polygon commands, with room for the repeated first point.
bgi::Point PointBuffer[kMaxPoints + 1];

// Reads the count and the points that follow it, four digits a point; the count, or 0
// when it is outside 1..kMaxPoints and the command is ignored.
int ReadPoints(std::string_view s) {
    int n = SignedArgAt(s, 2, 2);
    if (n < 1 || n > kMaxPoints) return 0;
    for (int i = 1; i <= n; ++i) {
        PointBuffer[i - 1] = {SignedArgAt(s, 4 * i, 2), SignedArgAt(s, 4 * i + 2, 2)};
    }
    return n;
}

int ReadClosedPoints(std::string_view s) {
    int n = ReadPoints(s);
    if (n > 0) PointBuffer[n] = PointBuffer[0];
    return n > 0 ? n + 1 : 0;
}

}  // namespace

void PolygonCommand(std::string_view s) {
    int count = ReadClosedPoints(s);
    if (count > 0) bgi::draw_polygon({PointBuffer, static_cast<size_t>(count)});
}

void FilledPolygonCommand(std::string_view s) {
    int count = ReadClosedPoints(s);
    if (count > 0) bgi::fill_polygon({PointBuffer, static_cast<size_t>(count)});
}

void PolylineCommand(std::string_view s) {
    int count = ReadPoints(s);
    if (count > 0) bgi::draw_polygon({PointBuffer, static_cast<size_t>(count)});
}

// The curve from P1 to P4 pulled toward P2 and P3, as `count` straight lines. The
// parameter steps by repeated addition, so rounding may add one short line near P4.
void DrawBezier(std::string_view s) {
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = SignedArgAt(s, 2 + 4 * i, 2);
        y[i] = SignedArgAt(s, 4 + 4 * i, 2);
    }
    int count = SignedArgAt(s, 18, 2);
    // A count below 1 would never let the parameter reach the end.
    if (count < 1) return;
    double step = 1.0 / count;
    bgi::move_to(static_cast<int>(x[0]), static_cast<int>(y[0]));
    for (double t = 0; t < 1; t += step) {
        double u = 1 - t;
        double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
        bgi::line_to(static_cast<int>(std::trunc(a * x[0] + b * x[1] + c * x[2] + d * x[3])),
                     static_cast<int>(std::trunc(a * y[0] + b * y[1] + c * y[2] + d * y[3])));
    }
    bgi::line_to(static_cast<int>(x[3]), static_cast<int>(y[3]));
}

}  // namespace ripview
