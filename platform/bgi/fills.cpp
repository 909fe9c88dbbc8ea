// Filling with the fill style: spans, bars and the flood fill up to a border colour.
#include <algorithm>
#include <vector>

#include "platform/bgi/canvas.h"

namespace pc::bgi {

// The pattern is laid over the whole screen from its top-left corner, so neighbouring fills
// join without a seam; its 0 bits take the background colour.
uint8_t Canvas::fill_colour_at(int x, int y) const {
    return fill_.pattern[y & 7] & (0x80 >> (x & 7)) ? fill_.colour : kBackground;
}

void Canvas::fill_span(int y, int x0, int x1) {
    const Rect clip = clip_rect();
    if (y < clip.top || y > clip.bottom) return;
    x0 = std::max(x0, clip.left);
    x1 = std::min(x1, clip.right);
    if (x0 > x1) return;
    uint8_t* row = &at(0, y);
    const uint8_t bits = fill_.pattern[y & 7];
    if (bits == 0xFF || bits == 0) {
        std::fill(row + x0, row + x1 + 1, bits ? fill_.colour : kBackground);
        return;
    }
    for (int x = x0; x <= x1; ++x) row[x] = bits & (0x80 >> (x & 7)) ? fill_.colour : kBackground;
}

void Canvas::bar(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Rect clip = clip_rect();
    const int y0 = std::max(viewport_.top + top, clip.top);
    const int y1 = std::min(viewport_.top + bottom, clip.bottom);
    for (int y = y0; y <= y1; ++y) fill_span(y, viewport_.left + left, viewport_.left + right);
}

// Fills the area around (x, y) that pixels of the border colour and the clip rectangle
// enclose. The area is found on the screen as it was before the fill, so a pattern that
// leaves background pixels, or uses the border colour itself, cannot mislead it.
int Canvas::flood_fill(int x, int y, int border) {
    if (border < 0 || border > kMaxColour) return kError;
    const Rect clip = clip_rect();
    const int sx = viewport_.left + x, sy = viewport_.top + y;
    if (!clip.contains(sx, sy) || at(sx, sy) == border) return kOk;

    std::vector<uint8_t> done(page_.size(), 0);
    auto open = [&](int px, int py) {
        const int i = py * kGraphicsWidth + px;
        return !done[i] && page_[i] != border;
    };
    std::vector<Point> seeds{{sx, sy}};
    while (!seeds.empty()) {
        const Point seed = seeds.back();
        seeds.pop_back();
        if (!open(seed.x, seed.y)) continue;
        int left = seed.x, right = seed.x;
        while (left > clip.left && open(left - 1, seed.y)) --left;
        while (right < clip.right && open(right + 1, seed.y)) ++right;
        std::fill_n(&done[seed.y * kGraphicsWidth + left], right - left + 1, 1);
        fill_span(seed.y, left, right);
        for (int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < clip.top || ny > clip.bottom) continue;
            bool in_run = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !in_run) seeds.push_back(Point{px, ny});
                in_run = o;
            }
        }
    }
    return kOk;
}

}  // namespace pc::bgi
