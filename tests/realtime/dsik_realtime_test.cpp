// The sound kit's entry points against its poll routine under ThreadSanitizer: the timer
// thread calls DSMPoll 70 times a second from the interrupt while the program starts the
// card, hands samples over and back, plays, fades, stops and shuts down, and an audio
// device pulls the machine's sound all the while.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/dsik/sound.h"
#include "platform/frontend/frontend.h"
#include "platform/machine/audio.h"
#include "platform/machine/clock.h"
#include "platform/machine/fonts.h"
#include "platform/machine/machine.h"
#include "platform/pchw.h"
#include "platform/speaker.h"
#include "tests/dsik/song_fixture.h"
#include "tests/realtime/real_time_machine.h"

// The glyphs play no part here; the machine only copies them on a mode set.
namespace pc {
const uint8_t kFont8x16[256 * 16] = {};
const uint8_t kFont8x14[256 * 14] = {};
const uint8_t kFont8x8[256 * 8] = {};
}  // namespace pc

namespace {

using namespace pc::dsik;

unsigned polls = 0;  // read with interrupts disabled

void PollHandler() {
    ++polls;
    DSMPoll();
    pc::port_out(pc::kPortPicCommand, pc::kEndOfInterrupt);
}

TEST(RealTime, TheKitsEntryPointsAreSafeAgainstItsPollRoutine) {
    realtime_test::StartWithTimerAt70Hz("dsik", PollHandler);

    std::atomic<bool> done = false;
    std::thread device([&] {
        std::vector<int16_t> buffer(512 * 2);
        while (!done) {
            pc::audio().render(buffer.data(), 512);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    dsik_test::Song song;
    song.AddPattern(
        dsik_test::Rows({{0, dsik_test::Ev(0, 49, 1, -1, 0x4, 0x44) + dsik_test::Ev(1, 37, 2)},
                         {8, dsik_test::Ev(0, 0, 0, -1, 0xF, 0x01)}}));
    for (uint8_t card : {4, 5, 1}) {
        const DSMCard record{.CardID = card,
                             .Flags = 0,
                             .IOAddr = 0x220,
                             .IRQNum = 7,
                             .DRQNum = 1,
                             .MixRate = 22000};
        ASSERT_EQ(DSMInit(&record), 0);
        std::vector<uint8_t> kept[2];
        for (int i = 1; i <= 2; ++i) {
            DSMInst& inst = song.Instrument(i);
            kept[i - 1].assign(inst.Address, inst.Address + inst.Length);
            ASSERT_EQ(DSMAllocSampleData(&inst), 0);
        }
        DSMSetupVoices(2, 200);
        DSMPlayMusic(song.Module());
        for (int volume = 0; volume < 256; volume += 8) {
            DSMSetMusicVolume(volume);
            pc::delay(3);
        }
        DSMStopMusic();
        DSMPlayMusic(song.Module());
        pc::delay(20);
        DSMStopMusic();
        for (int i = 1; i <= 2; ++i) {
            DSMFreeSampleData(&song.Instrument(i));
            if (card == 5) song.Instrument(i).Address = kept[i - 1].data();
        }
        DSMDone();
    }
    done = true;
    device.join();
    pc::disable_interrupts();
    pc::set_interrupt_vector(pc::kTimerVector, nullptr);
    EXPECT_GT(polls, 20u) << "the poll routine ran all the while";
    pc::enable_interrupts();
}

}  // namespace
