// The frame drawn into the window's pixels: nearest-neighbour scaling into the letterbox,
// so pixels stay sharp, and only the rows that changed since the last frame, so a blinking
// cursor redraws a sliver of the window and not all of it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend/window/window_layout.h"
#include "platform/machine/render.h"

namespace pc {

// A run of rows [first, last).
struct RowSpan {
    int first = 0, last = 0;
    bool operator==(const RowSpan&) const = default;
};

// The rows in which `after` differs from `before`; every row when their sizes differ.
std::vector<RowSpan> changed_rows(const Frame& before, const Frame& after);

// Copies the rows `span` of `from` into `to`, a frame of the same size.
void copy_rows(const Frame& from, RowSpan span, Frame* to);

class FrameScaler {
public:
    // Fits `src_w` x `src_h` frames into a `dst_w` x `dst_h` window; true when that is a
    // new layout (the whole window must be drawn again, bars included).
    bool fit(int src_w, int src_h, int dst_w, int dst_h);
    const WindowRect& box() const { return box_; }
    // Draws the frame's rows `src` into `dst` (the window's pixels, `pitch` pixels a
    // row) and returns the window rows it covered.
    RowSpan draw(const Frame& frame, RowSpan src, uint32_t* dst, int pitch) const;

private:
    int src_w_ = 0, src_h_ = 0, dst_w_ = 0, dst_h_ = 0;
    WindowRect box_;
    std::vector<int> column_;  // window column in the box -> frame column
};

}  // namespace pc
