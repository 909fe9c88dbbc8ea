// The audio device of the real-time frontends, on SDL's disk driver (each opening writes
// what the device plays into a file): it rests once the machine has been quiet for a
// while, and a sound after that is heard.
#include "platform/frontend/realtime/sound_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/speaker.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kSecondNs = 1'000'000'000;

// The 16-bit samples the disk driver wrote.
std::vector<int16_t> samples_in(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::copy_n(bytes.data(), samples.size() * sizeof(int16_t),
                reinterpret_cast<char*>(samples.data()));
    return samples;
}

bool sounds(const std::vector<int16_t>& samples) {
    return std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
}

TEST(SoundDevice, RestsThroughQuietAndPlaysTheNextSound) {
    const fs::path file = fs::temp_directory_path() / ("sound-device-" + std::to_string(getpid()));
    // SDL's own settings: its disk driver, into `file`.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // The machine is not started: its clock is virtual, and the test moves it.
    pc::Clock& clock = pc::machine().clock();
    pc::SoundDevice device;
    if (!device.open(clock)) GTEST_SKIP() << "SDL has no disk audio driver here";
    EXPECT_TRUE(device.playing()) << "a program's first sound is not kept waiting";

    device.attend();
    clock.advance_to(clock.now() + kSecondNs);
    device.attend();
    EXPECT_TRUE(device.playing()) << "a second of quiet is no rest yet";
    clock.advance_to(clock.now() + 2 * kSecondNs);
    device.attend();
    EXPECT_FALSE(device.playing()) << "quiet for long: the device rests";
    EXPECT_FALSE(sounds(samples_in(file)));

    pc::beep();
    device.attend();
    EXPECT_TRUE(device.playing()) << "a sound opens the device again";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    device.close();
    EXPECT_TRUE(sounds(samples_in(file))) << "the beep is heard";
    fs::remove(file);
}

}  // namespace
