// Host threads against the program's thread, under ThreadSanitizer: an audio device
// pulling the machine's sound while the program plays tones, and a frontend's input
// thread filling the keyboard buffer while the program reads it, and the timer thread
// calling a program's interrupt handler while the program works under disabled
// interrupts.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/frontend/frontend.h"
#include "platform/keyboard.h"
#include "platform/machine/audio.h"
#include "platform/machine/clock.h"
#include "platform/machine/fonts.h"
#include "platform/machine/keymap.h"
#include "platform/machine/machine.h"
#include "platform/pchw.h"
#include "platform/speaker.h"
#include "tests/realtime/real_time_machine.h"

// The glyphs play no part here; the machine only copies them on a mode set.
namespace pc {
const uint8_t kFont8x16[256 * 16] = {};
const uint8_t kFont8x14[256 * 14] = {};
const uint8_t kFont8x8[256 * 8] = {};
}  // namespace pc

namespace {

TEST(RealTime, TheAudioDevicePullsWhileTheProgramPlaysTones) {
    std::atomic<bool> done = false;
    std::thread device([&] {
        std::vector<int16_t> buffer(512 * 2);
        while (!done) pc::audio().render(buffer.data(), 512);
    });
    for (int i = 0; i < 2000; ++i) {
        pc::tone_on(200 + static_cast<unsigned>(i));
        if (i % 7 == 0) pc::beep();
        pc::tone_off();
    }
    done = true;
    device.join();
    EXPECT_GT(pc::audio().next_sample(), 0);
}

TEST(RealTime, AnInputThreadFillsTheBufferWhileTheProgramReads) {
    constexpr int kKeys = 2000;
    std::thread input([] {
        for (int i = 0; i < kKeys; ++i) {
            pc::machine().push_key(static_cast<uint16_t>(0x1E00 | (i & 0x7F)));
            if (i % 100 == 0) std::this_thread::yield();
        }
        pc::machine().request_break();
    });
    int read = 0;
    while (read < kKeys) {
        if (pc::key_waiting()) {
            pc::get_key();
            ++read;
        }
    }
    input.join();
    // The break arrives as the BIOS gives it to a program that cannot be broken.
    EXPECT_EQ(pc::get_key(), pc::kCtrlBreakWord);
}

}  // namespace

namespace {

unsigned handler_calls = 0;  // the program reads it with interrupts disabled
unsigned shared_with_program = 0;

void CountingHandler() {
    ++handler_calls;
    ++shared_with_program;
    pc::port_out(pc::kPortPicCommand, pc::kEndOfInterrupt);
}

TEST(RealTime, TheTimerThreadCallsTheHandlerAtItsRate) {
    realtime_test::StartWithTimerAt70Hz("realtime", CountingHandler);
    for (int i = 0; i < 50; ++i) {
        pc::disable_interrupts();
        ++shared_with_program;
        pc::enable_interrupts();
        pc::delay(10);
    }
    pc::disable_interrupts();
    const unsigned calls = handler_calls;
    EXPECT_EQ(shared_with_program, calls + 50);
    pc::enable_interrupts();
    // Half a second at 70 a second, give or take a loaded host.
    EXPECT_GT(calls, 15u);
    EXPECT_LT(calls, 60u);
}

}  // namespace
