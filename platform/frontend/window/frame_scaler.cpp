#include "platform/frontend/window/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

bool same_row(const Frame& a, const Frame& b, int y) {
    const size_t at = static_cast<size_t>(y) * a.width;
    return std::memcmp(&a.pixels[at], &b.pixels[at], a.width * sizeof(uint32_t)) == 0;
}

// The first box row that shows frame row `src` or a later one.
int box_row(int src, int src_h, int box_h) {
    return static_cast<int>((static_cast<int64_t>(src) * box_h + src_h - 1) / src_h);
}

}  // namespace

std::vector<RowSpan> changed_rows(const Frame& before, const Frame& after) {
    if (before.width != after.width || before.height != after.height ||
        before.pixels.size() != after.pixels.size())
        return {{0, after.height}};
    std::vector<RowSpan> spans;
    for (int y = 0; y < after.height; ++y) {
        if (same_row(before, after, y)) continue;
        if (!spans.empty() && spans.back().last == y)
            spans.back().last = y + 1;
        else
            spans.push_back({y, y + 1});
    }
    return spans;
}

void copy_rows(const Frame& from, RowSpan span, Frame* to) {
    const auto first = from.pixels.begin() + static_cast<std::ptrdiff_t>(span.first) * from.width;
    const auto last = from.pixels.begin() + static_cast<std::ptrdiff_t>(span.last) * from.width;
    std::copy(first, last, to->pixels.begin() + (first - from.pixels.begin()));
}

bool FrameScaler::fit(int src_w, int src_h, int dst_w, int dst_h) {
    if (src_w == src_w_ && src_h == src_h_ && dst_w == dst_w_ && dst_h == dst_h_) return false;
    src_w_ = src_w;
    src_h_ = src_h;
    dst_w_ = dst_w;
    dst_h_ = dst_h;
    box_ = letterbox(dst_w, dst_h);
    column_.resize(static_cast<size_t>(box_.w));
    for (int x = 0; x < box_.w; ++x)
        column_[static_cast<size_t>(x)] =
            static_cast<int>(static_cast<int64_t>(x) * src_w / box_.w);
    return true;
}

RowSpan FrameScaler::draw(const Frame& frame, RowSpan src, uint32_t* dst, int pitch) const {
    if (box_.h == 0 || src_h_ == 0 || frame.width != src_w_ || frame.height != src_h_) return {};
    src.first = std::clamp(src.first, 0, src_h_);
    src.last = std::clamp(src.last, src.first, src_h_);
    const RowSpan rows{box_row(src.first, src_h_, box_.h), box_row(src.last, src_h_, box_.h)};
    for (int y = rows.first; y < rows.last; ++y) {
        const int sy = static_cast<int>(static_cast<int64_t>(y) * src_h_ / box_.h);
        const uint32_t* in = &frame.pixels[static_cast<size_t>(sy) * src_w_];
        uint32_t* out = dst + static_cast<size_t>(box_.y + y) * pitch + box_.x;
        for (int x = 0; x < box_.w; ++x) out[x] = in[column_[static_cast<size_t>(x)]];
    }
    return {box_.y + rows.first, box_.y + rows.last};
}

}  // namespace pc
