#include "platform/frontend/window/window_layout.h"

#include <algorithm>

#include "platform/present/render.h"

namespace pc {
namespace {

constexpr int kAspectW = 4, kAspectH = 3;
// The text frame shown 1:1 across: 720 x 540.
constexpr int kBaseWidth = kTextFrameWidth;
constexpr int kBaseHeight = kTextFrameWidth * kAspectH / kAspectW;
// A new window leaves a tenth of the desktop free around it.
constexpr int kDesktopShareNum = 9, kDesktopShareDen = 10;

}  // namespace

WindowRect letterbox(int width, int height) {
    const int units = std::max(0, std::min(width / kAspectW, height / kAspectH));
    const int w = units * kAspectW, h = units * kAspectH;
    return {(width - w) / 2, (height - h) / 2, w, h};
}

WindowRect initial_window_size(int width, int height) {
    const int room_w = width * kDesktopShareNum / kDesktopShareDen;
    const int room_h = height * kDesktopShareNum / kDesktopShareDen;
    int halves = 2;  // the scale in half steps: 2 = 1x
    while (kBaseWidth * (halves + 1) / 2 <= room_w && kBaseHeight * (halves + 1) / 2 <= room_h)
        ++halves;
    WindowRect r{0, 0, kBaseWidth * halves / 2, kBaseHeight * halves / 2};
    if (r.w > width || r.h > height) {
        const WindowRect fit = letterbox(width, height);
        r.w = fit.w;
        r.h = fit.h;
    }
    return r;
}

}  // namespace pc
