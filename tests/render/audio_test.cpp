/*
 * Mixes constant test sources through the audio object and checks the 16-bit stereo result, then
 * the WAV files written from samples. Each source adds its value to a shared 32-bit mix, which is
 * clamped only after all have added theirs. The object also counts the frames it has rendered, and
 * that position tells a source where its next block starts.
 */
#include "platform/machine/audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace pc {
namespace {

// Adds a constant to both channels and notes which samples it was asked for.
class Constant : public AudioSource {
   public:
    Constant(int32_t left, int32_t right) : left_(left), right_(right) {}
    // A block has to start where the last one ended; otherwise it counts as a gap. The mix is
    // interleaved, left then right, and is added to, never overwritten, so that other sources
    // survive.
    void mix(int32_t* mix, size_t frames, int64_t first) override {
        if (first != expected_) ++gaps;
        expected_ = first + static_cast<int64_t>(frames);
        for (size_t i = 0; i < frames; ++i) {
            mix[2 * i] += left_;
            mix[2 * i + 1] += right_;
        }
    }
    int gaps = 0;

   private:
    int32_t left_, right_;
    int64_t expected_ = 0;
};

TEST(Audio, SourcesAddUpAndClipTo16Bits) {
    struct Case {
        const char* name;
        int32_t a, b, want;
    };
    const Case cases[] = {
        {"sum", 1000, -300, 700},
        {"clips high", 20000, 20000, 32767},
        {"clips low", -30000, -10000, -32768},
        {"exact limit", 32767, 0, 32767},
    };
    for (const Case& c : cases) {
        Audio a;
        Constant x(c.a, 1), y(c.b, 2);
        a.add_source(&x);
        a.add_source(&y);
        int16_t out[8];
        a.render(out, 4);
        EXPECT_EQ(out[0], c.want) << c.name;
        EXPECT_EQ(out[6], c.want) << c.name;
        EXPECT_EQ(out[7], 3) << c.name << ": right channel";
    }
}

// The position moves on with no source attached: 3 + 5000 + 10 frames make 5013.
TEST(Audio, StreamContinuesAcrossCallsAndSourcesComeAndGo) {
    Audio a;
    Constant x(5, 5);
    a.add_source(&x);
    a.add_source(&x);  // once is enough
    std::vector<int16_t> out(2 * 5000);
    a.render(out.data(), 3);
    a.render(out.data(), 5000);  // more than one mixing chunk
    EXPECT_EQ(a.next_sample(), 5003);
    EXPECT_EQ(x.gaps, 0);
    EXPECT_EQ(out[2 * 4999], 5) << "added once";
    a.remove_source(&x);
    a.render(out.data(), 10);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(a.next_sample(), 5013);
}

// The source y is destroyed at the end of each pass, so once remove_source returns, the rendering
// thread must no longer use it.
TEST(Audio, SourcesMayChangeWhileAnotherThreadRenders) {
    Audio a;
    Constant x(1, 1);
    std::atomic<bool> done{false};
    std::atomic<int> renders{0};
    std::thread player([&] {
        int16_t out[2 * 64];
        while (!done) {
            a.render(out, 64);
            ++renders;
        }
    });
    // Goes on until 100 renders are done, so that a slow start of the other thread cannot leave
    // the test without overlap.
    for (int i = 0; i < 2000 || renders < 100; ++i) {
        Constant y(2, 2);
        a.add_source(&x);
        a.add_source(&y);
        a.remove_source(&y);
        a.remove_source(&x);
    }
    done = true;
    player.join();
    EXPECT_EQ(a.next_sample(), 64 * int64_t{renders});
}

TEST(Audio, WavHeaderAndSamples) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "wav_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "out.wav";
    ASSERT_TRUE(write_wav(path.string(), {1, -2, 0x1234, -32768}));
    std::ifstream in(path, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The length is given because the header contains zero bytes, at which the string would
    // otherwise end. It is 44 bytes of header plus four samples of two bytes. The byte rate,
    // 2B110h, is 44100 frames of 4 bytes.
    const std::string want(
        "RIFF\x2C\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xAC\0\0\x10\xB1\x02\0\x04\0\x10\0"
        "data\x08\0\0\0\x01\0\xFE\xFF\x34\x12\0\x80",
        52);
    EXPECT_EQ(b, want);

    // Three samples leave the last stereo frame without its right channel; the call fails and
    // leaves no file behind.
    EXPECT_FALSE(write_wav((dir / "half.wav").string(), {1, 2, 3})) << "a half frame";
    EXPECT_FALSE(fs::exists(dir / "half.wav"));
    EXPECT_FALSE(write_wav((dir / "no" / "dir.wav").string(), {}));
    ASSERT_TRUE(write_wav((dir / "silent.wav").string(), {}));
    EXPECT_EQ(fs::file_size(dir / "silent.wav"), 44u);
    fs::remove_all(dir);
}

TEST(Audio, OneMachineSound) {
    EXPECT_EQ(&audio(), &audio());
}

}  // namespace
}  // namespace pc
