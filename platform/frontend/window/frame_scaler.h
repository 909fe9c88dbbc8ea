// The frame drawn into the window's pixels: scaled into the letterbox so that every pixel
// of the frame comes out the same size, and only the rows that changed since the last
// frame, so a blinking cursor redraws a sliver of the window and not all of it. A run of
// equal pixels (the blanks of a text screen) is scaled as one, and rows are mixed a
// colour byte at a time, many bytes in one step: a raster effect that changes every row
// each frame stays cheap.
//
// Each axis is scaled as if in two steps: the frame's pixels repeated by the largest whole
// factor that fits (sharp), then stretched linearly by the rest, the window pixel on each
// edge between two frame pixels mixing them by how much of it each covers. Every frame
// pixel thus comes out the same size, its edges soft by one window pixel at most; where
// the box is a whole multiple of the frame the result is exactly the repeated pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend/window/window_layout.h"
#include "platform/present/render.h"

namespace pc {

// A run of rows [first, last).
using RowSpan = LineSpan;

// The rows in which `after` differs from `before`; every row when their sizes differ.
std::vector<RowSpan> changed_rows(const Frame& before, const Frame& after);

// Copies the rows `span` of `from` into `to`, a frame of the same size.
void copy_rows(const Frame& from, RowSpan span, Frame* to);

// What one window column (or row) shows: frame pixel `a` mixed with its neighbour `b`,
// `weight` 256ths of it `b` (0: `a` alone).
struct ScaleTap {
    int a = 0, b = 0;
    int weight = 0;
    bool operator==(const ScaleTap&) const = default;
};
constexpr int kFullWeight = 256;

// The taps of `dst` window pixels showing `src` frame pixels.
std::vector<ScaleTap> scale_taps(int src, int dst);

class FrameScaler {
   public:
    // Fits `src_w` x `src_h` frames into a `dst_w` x `dst_h` window; true when that is a
    // new layout (the whole window must be drawn again, bars included).
    bool fit(int src_w, int src_h, int dst_w, int dst_h);
    const WindowRect& box() const { return box_; }
    // Draws the frame's rows `src` into `dst` (the window's pixels, `pitch` pixels a
    // row) and returns the window rows it covered: every row that shows one of them,
    // blended or not.
    RowSpan draw(const Frame& frame, RowSpan src, uint32_t* dst, int pitch);

   private:
    // Frame row `y` scaled across, into `into` (a window row) or a buffer of our own.
    // Blended window rows take two neighbouring frame rows, so where the last one of each
    // parity was scaled is kept during a draw.
    const uint32_t* scaled_row(const Frame& frame, int y, uint32_t* into = nullptr);

    int src_w_ = 0, src_h_ = 0, dst_w_ = 0, dst_h_ = 0;
    WindowRect box_;
    std::vector<ScaleTap> columns_, rows_;
    // For each frame column j, the first window column whose tap starts at j or later
    // (and the window's width for j = the frame's width): a run of equal frame pixels
    // fills its window columns at once.
    std::vector<int> column_starts_;
    std::vector<uint32_t> scaled_[2];
    int scaled_y_[2] = {-1, -1};
    const uint32_t* where_[2] = {nullptr, nullptr};
};

}  // namespace pc
