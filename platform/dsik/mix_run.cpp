#include "platform/dsik/mix_run.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pc::dsik {
namespace {

enum Sides { kLeftOnly = 1, kRightOnly = 2, kBoth = 3 };

// One frame at a time; a side whose gain is 0 (a voice panned hard to the other) is not
// touched.
template <int kSides>
uint64_t mix_frames(const int8_t* data, uint64_t position, uint64_t step, int32_t left,
                    int32_t right, int32_t* out, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) {
        const auto at = static_cast<uint32_t>(position >> 32);
        const int32_t s = interpolate(data[at], data[at + 1], position);
        if (kSides & kLeftOnly) out[2 * i] += (s * left) >> kGainShift;
        if (kSides & kRightOnly) out[2 * i + 1] += (s * right) >> kGainShift;
        position += step;
    }
    return position;
}

#if defined(__SSE2__)

constexpr uint64_t kBlockFrames = 8;

// Eight frames at a time, with the same arithmetic as interpolate() to the bit: the two
// bytes of each position are loaded as one little-endian word, the rest runs in 16-bit
// lanes. (b - a) x fraction is a 16 x 16-bit product taken as its two halves; the sample
// it gives fits 16 bits, so its sum is formed modulo 2^16. The gain multiply is one
// multiply-add of the sample against two halves of the gain, each below 2^15, which gives
// left and right of two frames in one register.
uint64_t mix_blocks(const int8_t* data, uint64_t position, uint64_t step, int32_t left,
                    int32_t right, int32_t* out, uint64_t blocks) {
    const auto lane_step = static_cast<uint32_t>(step);
    __m128i fraction_low =
        _mm_setr_epi32(static_cast<int32_t>(static_cast<uint32_t>(position)),
                       static_cast<int32_t>(static_cast<uint32_t>(position) + lane_step),
                       static_cast<int32_t>(static_cast<uint32_t>(position) + 2 * lane_step),
                       static_cast<int32_t>(static_cast<uint32_t>(position) + 3 * lane_step));
    const __m128i four_steps = _mm_set1_epi32(static_cast<int32_t>(4 * lane_step));
    __m128i fraction_high = _mm_add_epi32(fraction_low, four_steps);
    const __m128i eight_steps = _mm_add_epi32(four_steps, four_steps);
    const auto half = [](int32_t gain) { return static_cast<int16_t>(gain >> 1); };
    const auto rest = [](int32_t gain) { return static_cast<int16_t>(gain - (gain >> 1)); };
    const __m128i gains = _mm_setr_epi16(half(left), rest(left), half(right), rest(right),
                                         half(left), rest(left), half(right), rest(right));
    for (uint64_t block = 0; block < blocks; ++block, out += 2 * kBlockFrames) {
        int16_t words[kBlockFrames];
        for (uint64_t k = 0; k < kBlockFrames; ++k) {
            std::memcpy(&words[k], data + (position >> 32), sizeof words[k]);
            position += step;
        }
        const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words));
        // The fractions: bits 16 ... 31 of each position.
        const __m128i fraction =
            _mm_packs_epi32(_mm_srai_epi32(fraction_low, 16), _mm_srai_epi32(fraction_high, 16));
        fraction_low = _mm_add_epi32(fraction_low, eight_steps);
        fraction_high = _mm_add_epi32(fraction_high, eight_steps);
        const __m128i a_high = _mm_slli_epi16(pairs, 8);  // a << 8
        const __m128i a = _mm_srai_epi16(a_high, 8);
        const __m128i b = _mm_srai_epi16(pairs, 8);
        const __m128i d = _mm_sub_epi16(b, a);
        // d x fraction, the fraction unsigned: the signed high half, corrected by d where
        // the fraction's top bit is set.
        const __m128i low = _mm_mullo_epi16(d, fraction);
        const __m128i high = _mm_add_epi16(_mm_mulhi_epi16(d, fraction),
                                           _mm_and_si128(d, _mm_srai_epi16(fraction, 15)));
        const __m128i shifted = _mm_or_si128(_mm_slli_epi16(high, 8), _mm_srli_epi16(low, 8));
        const __m128i s = _mm_add_epi16(a_high, shifted);
        // Each sample twice, against the left and the right gain's halves.
        const __m128i doubled[2] = {_mm_unpacklo_epi16(s, s), _mm_unpackhi_epi16(s, s)};
        for (int h = 0; h < 2; ++h) {
            const __m128i frames[2] = {_mm_unpacklo_epi32(doubled[h], doubled[h]),
                                       _mm_unpackhi_epi32(doubled[h], doubled[h])};
            for (int f = 0; f < 2; ++f) {
                auto* at = reinterpret_cast<__m128i*>(out + 8 * h + 4 * f);
                const __m128i mixed = _mm_srai_epi32(_mm_madd_epi16(frames[f], gains), kGainShift);
                _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), mixed));
            }
        }
    }
    return position;
}

#endif

}  // namespace

uint64_t mix_run(const int8_t* data, uint64_t position, uint64_t step, int32_t left, int32_t right,
                 int32_t* out, uint64_t n) {
#if defined(__SSE2__)
    const uint64_t blocks = n / kBlockFrames;
    position = mix_blocks(data, position, step, left, right, out, blocks);
    out += 2 * kBlockFrames * blocks;
    n -= kBlockFrames * blocks;
#endif
    if (right == 0) return mix_frames<kLeftOnly>(data, position, step, left, right, out, n);
    if (left == 0) return mix_frames<kRightOnly>(data, position, step, left, right, out, n);
    return mix_frames<kBoth>(data, position, step, left, right, out, n);
}

}  // namespace pc::dsik
