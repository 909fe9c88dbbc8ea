// How soon a program's sound reaches the audio device: from the moment a sound starts
// (as a program's tone or beep does) to the audio thread's first pull of it, with the
// device resting after a while of quiet (it is opened again) and, the peer, with the
// device kept open. Both on the audio driver SDL chooses (SDL_AUDIODRIVER picks one);
// what the device then buffers before the speaker is the same in both.
//
//   first_sound_bench [trials]     (default 20)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/support/bench_lines.h"
#include "platform/frontend/realtime/sound_device.h"
#include "platform/machine/audio.h"
#include "platform/machine/machine.h"

namespace {

using Wall = std::chrono::steady_clock;
constexpr int64_t kQuietNs = 3'000'000'000;  // longer than the device waits before resting
constexpr auto kPatience = std::chrono::seconds(2);

// A sound that starts when armed; the first pull of it after that is noted.
class Click final : public pc::AudioSource {
   public:
    void arm() {
        pulled_ = false;
        armed_at_ = Wall::now();
        armed_ = true;
    }
    bool quiet() override { return !armed_; }
    void mix(int32_t* mix, size_t frames, int64_t) override {
        if (!armed_) return;
        for (size_t i = 0; i < frames * 2; ++i) mix[i] += 1000;
        if (!pulled_.exchange(true)) pulled_at_ = Wall::now();
        armed_ = false;
    }
    // Milliseconds from arm() to the first pull; negative when none came.
    double wait_ms() {
        const auto give_up = Wall::now() + kPatience;
        while (!pulled_ && Wall::now() < give_up)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (!pulled_) return -1;
        return std::chrono::duration<double, std::milli>(pulled_at_ - armed_at_).count();
    }

   private:
    std::atomic<bool> armed_ = false, pulled_ = false;
    Wall::time_point armed_at_, pulled_at_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::atoi(argv[1]) : 20;
    if (trials <= 0) {
        std::fprintf(stderr, "usage: first_sound_bench [trials]\n");
        return 2;
    }
    pc::Clock& clock = pc::machine().clock();  // virtual: the bench moves it past the quiet
    pc::SoundDevice device;
    const char* rested = "first sound, the device resting (ms)";
    const char* open = "first sound, the device kept open (ms)";
    if (!device.open(clock)) {
        bench::print_skip(rested, "no audio device");
        bench::print_skip(open, "no audio device");
        return 0;
    }
    Click click;
    pc::audio().add_source(&click);
    std::vector<double> after_rest, kept_open;
    for (int i = 0; i < trials; ++i) {
        device.attend();
        clock.advance_to(clock.now() + kQuietNs);
        device.attend();
        if (device.playing()) break;  // it never rests: nothing to measure
        click.arm();
        device.attend();  // the program's next wait notices the sound
        if (const double ms = click.wait_ms(); ms >= 0) after_rest.push_back(ms);
        // The device is open now: the same sound again.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        click.arm();
        device.attend();
        if (const double ms = click.wait_ms(); ms >= 0) kept_open.push_back(ms);
    }
    pc::audio().remove_source(&click);
    device.close();
    std::printf("median of %d trials: resting %.2f ms, kept open %.2f ms\n", trials,
                median(after_rest), median(kept_open));
    bench::print_figure(rested, median(after_rest), "ms", open);
    bench::print_figure(open, median(kept_open), "ms");
    return 0;
}
