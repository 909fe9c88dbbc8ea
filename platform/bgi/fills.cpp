// Filling with the fill style: spans, bars and the flood fill up to a border colour.
#include <algorithm>
#include <cstring>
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
    // The first eight pixels from the pattern's row; the rest copies what is there, a
    // multiple of eight pixels at a time, so each copy keeps the pattern in its place.
    const int length = x1 - x0 + 1;
    for (int i = 0; i < std::min(length, 8); ++i) {
        const int x = x0 + i;
        row[x] = bits & (0x80 >> (x & 7)) ? fill_.colour : kBackground;
    }
    for (int done = 8; done < length; done *= 2)
        std::memcpy(row + x0 + done, row + x0, static_cast<size_t>(std::min(done, length - done)));
}

void Canvas::bar(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Rect clip = clip_rect();
    const int y0 = std::max(viewport_.top + top, clip.top);
    const int y1 = std::min(viewport_.top + bottom, clip.bottom);
    for (int y = y0; y <= y1; ++y) fill_span(y, viewport_.left + left, viewport_.left + right);
}

namespace {

// A row's runs: the stretches of pixels between pixels of the border colour, cut at the
// clip rectangle's sides. The page is searched with memchr and memrchr, so a fill costs
// little more than writing its pixels.
struct RowRuns {
    const uint8_t* row;
    int left, right;  // the clip rectangle's sides
    uint8_t border;

    bool open(int x) const { return row[x] != border; }
    // The first pixel of the run that holds open pixel x.
    int start(int x) const {
        const void* b = memrchr(row + left, border, static_cast<size_t>(x - left));
        return b ? static_cast<int>(static_cast<const uint8_t*>(b) - row) + 1 : left;
    }
    // The last pixel of the run that holds open pixel x.
    int end(int x) const {
        const void* b = std::memchr(row + x, border, static_cast<size_t>(right - x + 1));
        return b ? static_cast<int>(static_cast<const uint8_t*>(b) - row) - 1 : right;
    }
};

}  // namespace

// Fills the area around (x, y) that pixels of the border colour and the clip rectangle
// enclose, 4-connected. The area is found on the screen as it was before the fill, so a
// pattern that leaves background pixels, or uses the border colour itself, cannot mislead
// it: every run is found and marked before any pixel is written.
int Canvas::flood_fill(int x, int y, int border) {
    if (border < 0 || border > kMaxColour) return kError;
    const Rect clip = clip_rect();
    const int sx = viewport_.left + x, sy = viewport_.top + y;
    if (!clip.contains(sx, sy) || at(sx, sy) == border) return kOk;

    const auto runs = [&](int row) {
        return RowRuns{&at(0, row), clip.left, clip.right, static_cast<uint8_t>(border)};
    };
    // A run is known by its first pixel; `found` marks the runs already taken.
    std::vector<bool> found(page_.size(), false);
    struct Run {
        int y, left, right;
    };
    std::vector<Run> area;
    std::vector<Point> seeds{{sx, sy}};
    while (!seeds.empty()) {
        const Point seed = seeds.back();
        seeds.pop_back();
        const RowRuns row = runs(seed.y);
        const int left = row.start(seed.x);
        if (found[static_cast<size_t>(seed.y * kGraphicsWidth + left)]) continue;
        found[static_cast<size_t>(seed.y * kGraphicsWidth + left)] = true;
        const int right = row.end(seed.x);
        area.push_back(Run{seed.y, left, right});
        // A seed in every run of the rows above and below that touches this one.
        for (int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < clip.top || ny > clip.bottom) continue;
            const RowRuns next = runs(ny);
            for (int px = left; px <= right; ++px) {
                if (!next.open(px)) continue;
                if (!found[static_cast<size_t>(ny * kGraphicsWidth + next.start(px))])
                    seeds.push_back(Point{px, ny});
                px = next.end(px) + 1;  // the pixel after a run is the border's
            }
        }
    }
    for (const Run& run : area) fill_span(run.y, run.left, run.right);
    return kOk;
}

}  // namespace pc::bgi
