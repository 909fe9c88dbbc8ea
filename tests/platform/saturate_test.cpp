// Cutting the 32-bit mix to 16-bit samples: eight at a time and one at a time alike, every
// value clamped to the 16-bit range, for every length a whole block and a tail can make.
#include "platform/machine/saturate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

TEST(Saturate, ClampsEveryValueWhateverTheLength) {
    const std::vector<int32_t> edges = {0,      1,      -1,     32767,     32768,     -32768,
                                        -32769, 100000, -99999, INT32_MAX, INT32_MIN, 12345};
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> wide(-70000, 70000);
    for (size_t n = 0; n <= 40; ++n) {
        std::vector<int32_t> in(n);
        for (size_t i = 0; i < n; ++i)
            in[i] = i < edges.size() ? edges[(i + n) % edges.size()] : wide(random);
        std::vector<int16_t> out(n + 1, 0x5A5A);
        pc::saturate_to_16(in.data(), out.data(), n);
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(out[i], std::clamp<int32_t>(in[i], -32768, 32767)) << n << " " << i;
        EXPECT_EQ(out[n], 0x5A5A) << "nothing written past the end, length " << n;
    }
}

}  // namespace
