// The mixer's arithmetic on one voice: the sample between two bytes, and a run of frames
// at steady gains, the loop the music spends its time in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::dsik {

constexpr int kGainShift = 17;  // 16-bit sample x gain (at most 65025) to 16-bit scale
constexpr int kFractionShift = 16;

// The sample between two bytes, in 16-bit scale: the fraction of the way from a to b.
inline int32_t interpolate(int32_t a, int32_t b, uint64_t position) {
    const auto fraction = static_cast<int32_t>((position >> kFractionShift) & 0xFFFF);
    return (a << 8) + (((b - a) * fraction) >> 8);
}

// Adds `n` frames of the sample at `data`, from `position` (bytes, 32.32 fixed point) on,
// `step` apart, at gains `left` and `right` (0 ... 65025), into `out` (left, right ...);
// the byte at each position and the one after it must lie inside the sample. The
// position after the last frame.
uint64_t mix_run(const int8_t* data, uint64_t position, uint64_t step, int32_t left, int32_t right,
                 int32_t* out, uint64_t n);

}  // namespace pc::dsik
