// Mixed sound, summed in 32 bits, cut to 16-bit samples: every value clamped to the 16-bit
// range. It runs on every sample the machine and the sound kit output, so on x86-64 it
// takes eight at a time with the saturating pack the SSE2 baseline has.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pc {

inline void saturate_to_16(const int32_t* in, int16_t* out, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(low, high));
    }
#endif
    for (; i < n; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(
            in[i], std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

}  // namespace pc
