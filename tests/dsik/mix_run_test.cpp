// The steady-gain run the mixer spends its time in, against a frame-by-frame mixer
// written out plainly: on random samples, positions, steps, gains and lengths the two add
// exactly the same values, and neither reads a byte it should not.
#include "platform/dsik/mix_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using pc::dsik::mix_run;

// One frame at a time: the two bytes around the position, the line between them in
// 16-bit scale, each side scaled by its gain.
uint64_t Reference(const std::vector<int8_t>& data, uint64_t position, uint64_t step, int32_t left,
                   int32_t right, std::vector<int32_t>& out, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) {
        const size_t at = static_cast<size_t>(position >> 32);
        const int32_t a = data.at(at), b = data.at(at + 1);
        const auto fraction = static_cast<int32_t>((position >> 16) & 0xFFFF);
        const int32_t s = a * 256 + (((b - a) * fraction) >> 8);
        out.at(2 * i) += (s * left) >> 17;
        out.at(2 * i + 1) += (s * right) >> 17;
        position += step;
    }
    return position;
}

TEST(MixRun, AddsWhatAFrameByFrameMixerAdds) {
    std::mt19937_64 random(1994);
    auto below = [&](uint64_t n) { return n == 0 ? 0 : random() % n; };
    const int32_t gains[] = {0, 1, 2, 255, 32767, 32768, 65024, 65025};
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        std::vector<int8_t> data(2 + below(3000));
        for (int8_t& byte : data) byte = static_cast<int8_t>(random());
        // Steps from a hundredth of a byte a frame to six bytes, now and then none at all.
        const uint64_t step = round % 50 == 0 ? 0 : 1 + below(uint64_t{6} << 32);
        const uint64_t position = (below(data.size() - 1) << 32) | (random() & 0xFFFFFFFFu);
        // As many frames as keep the byte after each position inside the sample.
        const uint64_t safe_end = uint64_t{data.size() - 1} << 32;
        uint64_t most = 700;
        if (position >= safe_end)
            most = 0;
        else if (step > 0)
            most = std::min<uint64_t>(most, (safe_end - position + step - 1) / step);
        const uint64_t n = round % 3 == 0 ? std::min<uint64_t>(most, below(20)) : below(most + 1);
        const int32_t left = round % 4 == 0 ? gains[below(8)] : static_cast<int32_t>(below(65026));
        const int32_t right = round % 5 == 0 ? gains[below(8)] : static_cast<int32_t>(below(65026));
        std::vector<int32_t> out(2 * n + 2);
        for (int32_t& v : out) v = static_cast<int32_t>(below(20001)) - 10000;
        std::vector<int32_t> expected = out;
        const uint64_t expected_end = Reference(data, position, step, left, right, expected, n);
        EXPECT_EQ(mix_run(data.data(), position, step, left, right, out.data(), n), expected_end);
        ASSERT_EQ(out, expected) << n << " frames, step " << step << ", gains " << left << " "
                                 << right;
    }
}

}  // namespace
