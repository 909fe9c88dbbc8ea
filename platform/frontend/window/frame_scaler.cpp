#include "platform/frontend/window/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

constexpr uint32_t kRedBlue = 0xFF00FF, kGreen = 0x00FF00;
constexpr int kWeightBits = 8;

bool same_row(const Frame& a, const Frame& b, int y) {
    const size_t at = static_cast<size_t>(y) * a.width;
    return std::memcmp(&a.pixels[at], &b.pixels[at], a.width * sizeof(uint32_t)) == 0;
}

// `p` and `q` mixed, `weight` 256ths of `q`; red and blue share one multiplication.
uint32_t blend(uint32_t p, uint32_t q, int weight) {
    const uint32_t w = static_cast<uint32_t>(weight), v = kFullWeight - w;
    const uint32_t rb = ((p & kRedBlue) * v + (q & kRedBlue) * w) >> kWeightBits;
    const uint32_t g = ((p & kGreen) * v + (q & kGreen) * w) >> kWeightBits;
    return (rb & kRedBlue) | (g & kGreen);
}

// Two rows of window pixels mixed, `weight` 256ths of `lower`: as blend() does, a byte
// (a colour) at a time, which the compiler does many bytes at a time.
void blend_row(const uint32_t* upper, const uint32_t* lower, int weight, uint32_t* out,
               size_t width) {
    const auto* __restrict a = reinterpret_cast<const uint8_t*>(upper);
    const auto* __restrict b = reinterpret_cast<const uint8_t*>(lower);
    auto* __restrict o = reinterpret_cast<uint8_t*>(out);
    const auto w = static_cast<uint16_t>(weight), v = static_cast<uint16_t>(kFullWeight - weight);
    for (size_t i = 0; i < width * sizeof(uint32_t); ++i)
        o[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * v + b[i] * w) >> kWeightBits);
}

bool shows(const ScaleTap& t, RowSpan span) {
    return (t.a >= span.first && t.a < span.last) ||
           (t.weight > 0 && t.b >= span.first && t.b < span.last);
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

// Window pixel i covers frame pixels i * src / dst to (i + 1) * src / dst. Larger than the
// frame, it covers one frame pixel or parts of two, and shows them mixed by how much of
// it each covers: that is the frame repeated by the whole factor that fits and then
// stretched linearly, and every frame pixel adds up to dst / src window pixels. Smaller
// than the frame (a window shrunk below it), each window pixel shows the frame pixel at
// its centre.
std::vector<ScaleTap> scale_taps(int src, int dst) {
    std::vector<ScaleTap> taps(static_cast<size_t>(std::max(dst, 0)));
    if (src <= 0 || dst <= 0) return taps;
    const int64_t s = src, d = dst;
    for (int64_t i = 0; i < d; ++i) {
        ScaleTap& t = taps[static_cast<size_t>(i)];
        if (d < s) {
            t.a = t.b = static_cast<int>((2 * i + 1) * s / (2 * d));
            continue;
        }
        // In 1/dst of a frame pixel: where the window pixel ends, and where frame pixel a
        // ends.
        const int64_t end = (i + 1) * s, a = i * s / d, a_end = (a + 1) * d;
        t.a = t.b = static_cast<int>(a);
        if (end <= a_end) continue;
        t.b = t.a + 1;
        t.weight = static_cast<int>(((end - a_end) * kFullWeight + s / 2) / s);
    }
    return taps;
}

bool FrameScaler::fit(int src_w, int src_h, int dst_w, int dst_h) {
    if (src_w == src_w_ && src_h == src_h_ && dst_w == dst_w_ && dst_h == dst_h_) return false;
    src_w_ = src_w;
    src_h_ = src_h;
    dst_w_ = dst_w;
    dst_h_ = dst_h;
    box_ = letterbox(dst_w, dst_h);
    columns_ = scale_taps(src_w, box_.w);
    rows_ = scale_taps(src_h, box_.h);
    column_starts_.assign(static_cast<size_t>(std::max(src_w, 0)) + 1, box_.w);
    for (int x = box_.w - 1; x >= 0; --x)
        column_starts_[static_cast<size_t>(columns_[static_cast<size_t>(x)].a)] = x;
    for (int j = src_w - 1; j >= 0; --j) {
        int& start = column_starts_[static_cast<size_t>(j)];
        start = std::min(start, column_starts_[static_cast<size_t>(j) + 1]);
    }
    for (std::vector<uint32_t>& row : scaled_) row.resize(static_cast<size_t>(box_.w));
    return true;
}

const uint32_t* FrameScaler::scaled_row(const Frame& frame, int y, uint32_t* into) {
    const int slot = y & 1;
    if (scaled_y_[slot] == y) {
        if (into) std::copy(where_[slot], where_[slot] + box_.w, into);
        return into ? into : where_[slot];
    }
    scaled_y_[slot] = y;
    uint32_t* out = into ? into : scaled_[slot].data();
    where_[slot] = out;
    const uint32_t* in = &frame.pixels[static_cast<size_t>(y) * src_w_];
    // Frame pixels j..k alike show in the window columns x..end alone, but for the last
    // of them when it mixes pixel k with k + 1.
    for (int x = 0; x < box_.w;) {
        const int j = columns_[static_cast<size_t>(x)].a;
        const uint32_t p = in[j];
        int k = j;
        while (k + 1 < src_w_ && in[k + 1] == p) ++k;
        const int end = column_starts_[static_cast<size_t>(k) + 1];
        std::fill(out + x, out + end, p);
        const ScaleTap& last = columns_[static_cast<size_t>(end - 1)];
        if (last.b > k) out[static_cast<size_t>(end - 1)] = blend(p, in[last.b], last.weight);
        x = end;
    }
    return out;
}

RowSpan FrameScaler::draw(const Frame& frame, RowSpan src, uint32_t* dst, int pitch) {
    if (box_.h == 0 || src_h_ == 0 || frame.width != src_w_ || frame.height != src_h_) return {};
    src.first = std::clamp(src.first, 0, src_h_);
    src.last = std::clamp(src.last, src.first, src_h_);
    scaled_y_[0] = scaled_y_[1] = -1;  // the frame is another one each time
    RowSpan drawn{-1, -1};
    const size_t width = static_cast<size_t>(box_.w);
    for (int y = 0; y < box_.h; ++y) {
        const ScaleTap& t = rows_[static_cast<size_t>(y)];
        if (!shows(t, src)) {
            if (drawn.first >= 0) break;  // the rows that show a span are one run
            continue;
        }
        if (drawn.first < 0) drawn.first = y;
        drawn.last = y + 1;
        uint32_t* out = dst + static_cast<size_t>(box_.y + y) * pitch + box_.x;
        // A window row of one frame row alone is scaled straight into the window.
        if (t.weight == 0) {
            scaled_row(frame, t.a, out);
            continue;
        }
        const uint32_t* upper = scaled_row(frame, t.a);
        const uint32_t* lower = scaled_row(frame, t.b);
        blend_row(upper, lower, t.weight, out, width);
    }
    if (drawn.first < 0) return {};
    return {box_.y + drawn.first, box_.y + drawn.last};
}

}  // namespace pc
