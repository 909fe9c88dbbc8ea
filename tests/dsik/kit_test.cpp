// The kit's entry points on a machine in the test's own process (virtual time, no
// frontend): every card id and what it starts, the port the cards answer at, the output
// in the card's rate and width as the machine's sound output hears it, and the mixer's
// ramps and interpolation.
#include "platform/dsik/kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/dsik/mixer.h"
#include "platform/dsik/sample_memory.h"
#include "platform/dsik/sound.h"
#include "platform/machine/audio.h"
#include "platform/machine/machine.h"
#include "song_fixture.h"

namespace {

using namespace pc::dsik;

DSMCard Card(uint8_t id, uint16_t rate, uint16_t port = 0x220) {
    return DSMCard{
        .CardID = id, .Flags = 0, .IOAddr = port, .IRQNum = 7, .DRQNum = 1, .MixRate = rate};
}

// The kit and the machine's sound output are shared by the whole process, so each test has to
// leave them as it found them. gtest runs TearDown after a failed ASSERT too, and a second DSMDone
// does no harm.
class Kit : public ::testing::Test {
   protected:
    void TearDown() override {
        DSMDone();
        pc::audio().set_has_output(true);
    }
};

// Cards 1 to 3 reach just the rates that come from a whole number of microseconds per sample.
// 1000000 / 22050 is 45.35, so 45 is used, giving 22222; for 44100 it is 23, giving 43478. Card 3
// divides that between two channels: 44100 is first held to 22050, which makes 44100 samples for
// both sides, 43478 after rounding and 21739 for each.
TEST_F(Kit, EachCardStartsItsDeviceWithinItsLimits) {
    struct Case {
        uint8_t id;
        uint16_t asked;
        int rate;
        bool stereo;
        int bits;
        int ram;
    };
    const Case cases[] = {
        {0, 44100, 0, false, 16, kRamOwn},      // silent
        {1, 22050, 22222, false, 8, kRamMain},  // the nearest the time constant gives
        {1, 44100, 22222, false, 8, kRamMain},  // at most 22050 asked for
        {1, 8000, 8000, false, 8, kRamMain},
        {1, 1000, 4000, false, 8, kRamMain},
        {2, 44100, 43478, false, 8, kRamMain},
        {2, 11025, 10989, false, 8, kRamMain},
        {3, 44100, 21739, true, 8, kRamMain},
        {3, 16000, 16129, true, 8, kRamMain},
        {4, 44100, 44100, true, 16, kRamMain},
        {4, 22000, 22000, true, 16, kRamMain},
        {4, 0, 5000, true, 16, kRamMain},
        {5, 8000, 44100, true, 16, kRamOwn},  // the Ultrasound mixes at 44100 whatever is asked
        {6, 44100, 0, false, 16, kRamOwn},    // above 5: silent
        {255, 44100, 0, false, 16, kRamOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.id) + " at " + std::to_string(c.asked));
        const DSMCard card = Card(c.id, c.asked);
        ASSERT_EQ(DSMInit(&card), 0);
        const DeviceFormat format = kit_format();
        EXPECT_EQ(format.rate, c.rate);
        // A rate of 0 stands for silence, where width and channels mean nothing and are not
        // compared.
        if (c.rate > 0) {
            EXPECT_EQ(format.stereo, c.stereo);
            EXPECT_EQ(format.bits, c.bits);
        }
        EXPECT_EQ(DSMTypeOfRAM(), c.ram);
        DSMDone();
        // Stopping the kit takes the memory type back to none, so the next row begins from a
        // stopped kit.
        EXPECT_EQ(DSMTypeOfRAM(), kRamNone);
    }
}

TEST_F(Kit, CardsAnswerOnlyAtTheirFactoryPort) {
    for (uint8_t id = 0; id <= 6; ++id) {
        SCOPED_TRACE("card " + std::to_string(id));
        const DSMCard card = Card(id, 22000, 0x240);
        const bool silent = id == 0 || id > 5;
        // Comparing the two truth values checks both directions: silent ids must start at this
        // port, and the others must refuse it.
        EXPECT_EQ(DSMInit(&card) == 0, silent);
        EXPECT_EQ(DSMTypeOfRAM(), silent ? kRamOwn : kRamNone) << "nothing was started";
        DSMDone();
    }
}

// The silent card needs no output and starts where the Blaster is refused. It starts straight
// after that failure, without a DSMDone in between.
TEST_F(Kit, ACardNeedsASoundOutputToPlayOn) {
    pc::audio().set_has_output(false);
    const DSMCard blaster = Card(4, 44100), none = Card(0, 44100);
    EXPECT_NE(DSMInit(&blaster), 0);
    EXPECT_EQ(DSMTypeOfRAM(), kRamNone);
    EXPECT_EQ(DSMInit(&none), 0);
}

// Calls made too early have to return without touching a device that is not there, and playing has
// to report failure. A missing module is refused even while the kit runs.
TEST_F(Kit, TheCallsDoNothingHarmfulBeforeTheKitStarts) {
    DSMDone();
    DSMPoll();
    DSMStopMusic();
    DSMSetupVoices(4, 255);
    dsik_test::Song song;
    EXPECT_NE(DSMPlayMusic(song.Module()), 0);
    const DSMCard card = Card(4, 44100);
    ASSERT_EQ(DSMInit(&card), 0);
    EXPECT_NE(DSMPlayMusic(nullptr), 0);
    EXPECT_EQ(DSMInit(&card), 0) << "a second start restarts the device";
}

TEST_F(Kit, TheUltrasoundsMemoryFillsUp) {
    const DSMCard card = Card(5, 44100);
    ASSERT_EQ(DSMInit(&card), 0);
    // Each sample is 409600 bytes. Two of them leave 229376 of the 1048576 bytes free, too few for
    // a third until one has been given back.
    std::vector<uint8_t> bytes(400 * 1024, 0x80);
    DSMInst insts[3]{};
    for (DSMInst& inst : insts) {
        inst.Length = static_cast<uint32_t>(bytes.size());
        inst.Address = bytes.data();
    }
    EXPECT_EQ(DSMAllocSampleData(&insts[0]), 0);
    EXPECT_EQ(DSMAllocSampleData(&insts[1]), 0);
    EXPECT_NE(DSMAllocSampleData(&insts[2]), 0) << "1 MiB holds two of them";
    DSMFreeSampleData(&insts[0]);
    insts[2].Address = bytes.data();
    EXPECT_EQ(DSMAllocSampleData(&insts[2]), 0) << "room again once one is handed back";
    DSMDone();  // while the records it still holds are there
}

// A module whose one voice plays a steady level: each output sample shows what the card
// made of it.
struct SteadyLevel {
    // The instrument's Address points into level, so the bytes must stay in place while the song
    // is in use; a copy of this object would still refer to the original's bytes. The width check
    // needs a 16-bit result that is not a multiple of 256, which other values for level or volume
    // could break.
    SteadyLevel() {
        std::fill(level.begin(), level.end(), uint8_t{37});
        song.Instrument(1).Address = level.data();
        song.Instrument(1).Length = static_cast<uint32_t>(level.size());
        song.Instrument(1).LoopEnd = static_cast<uint32_t>(level.size());
        song.Instrument(1).Volume = 61;
        song.AddPattern(dsik_test::Rows({{0, dsik_test::Ev(0, 49, 1)}}));
    }
    // The order matters: the card is started before the sample is loaded, and the sample is loaded
    // before the music plays. At the end the sample goes back while the kit is still running.
    std::vector<int16_t> Play(const DSMCard& card) {
        EXPECT_EQ(DSMInit(&card), 0);
        EXPECT_EQ(DSMAllocSampleData(&song.Instrument(1)), 0);
        DSMSetupVoices(2, 201);
        DSMSetMusicVolume(255);
        DSMPlayMusic(song.Module());
        // Converts the machine's time in nanoseconds to a frame of the sound output. Multiplying
        // first keeps the fraction of a second that an early division would drop.
        const int64_t from = pc::machine().now() * pc::kSampleRate / 1000000000;
        for (int i = 0; i < 20; ++i) {  // as the timer would, 100 times a second
            pc::machine().delay_ms(10);
            DSMPoll();
        }
        std::vector<int16_t> out(static_cast<size_t>(pc::kSampleRate / 10) * 2);
        // The loop produced 200 ms of sound. Rendering the second 100 ms skips the ramp at the
        // start of the note and stays within what was mixed.
        pc::audio().seek(from + pc::kSampleRate / 10);
        pc::audio().render(out.data(), out.size() / 2);
        DSMStopMusic();
        DSMFreeSampleData(&song.Instrument(1));
        DSMDone();
        return out;
    }
    std::vector<uint8_t> level = std::vector<uint8_t>(1000);
    dsik_test::Song song;
};

// An 8-bit sample widened to 16 bits has a low byte of zero, while the 16-bit card must show
// something there. Counting values equal to the first one proves that both channels stay level
// throughout. The two cards may differ by at most 256, one step of the narrow width.
TEST_F(Kit, TheOutputHasTheCardsSampleWidth) {
    SteadyLevel steady;
    const std::vector<int16_t> wide = steady.Play(Card(4, 44100));
    const std::vector<int16_t> narrow = steady.Play(Card(1, 8000));
    ASSERT_NE(wide[0], 0);
    EXPECT_NE(wide[0] % 256, 0);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), wide[0]), static_cast<long>(wide.size()));
    EXPECT_EQ(narrow[0] % 256, 0) << narrow[0];
    EXPECT_EQ(std::count(narrow.begin(), narrow.end(), narrow[0]),
              static_cast<long>(narrow.size()));
    EXPECT_NEAR(narrow[0], wide[0], 256);
}

TEST_F(Kit, AHandedBackSampleStopsItsVoice) {
    const DSMCard card = Card(4, 44100);
    ASSERT_EQ(DSMInit(&card), 0);
    dsik_test::Song song;
    song.AddPattern(dsik_test::Rows({{0, dsik_test::Ev(0, 49, 1)}}));
    ASSERT_EQ(DSMAllocSampleData(&song.Instrument(1)), 0);
    DSMSetupVoices(2, 255);
    DSMPlayMusic(song.Module());
    pc::machine().delay_ms(50);
    DSMPoll();
    // Without this check the last one would also pass if the note had not started at all.
    ASSERT_TRUE(kit_mixer().voice(0).playing);
    // A voice left running would go on reading sample memory that its owner may now release.
    DSMFreeSampleData(&song.Instrument(1));
    EXPECT_FALSE(kit_mixer().voice(0).playing);
}

// A voice of one steady level, started and stopped in a mixer of its own.
struct OneVoice {
    // The parameter has the member's name and is empty once moved from, hence this->bytes in the
    // body. The instrument points into that member, so the object should stay where it was built.
    explicit OneVoice(std::vector<uint8_t> bytes, bool looped = true) : bytes(std::move(bytes)) {
        inst.Flags = static_cast<uint16_t>(kSampleSigned | (looped ? kSampleLooped : 0));
        inst.Length = inst.LoopEnd = static_cast<uint32_t>(this->bytes.size());
        inst.Address = this->bytes.data();
        mixer.configure(44100, false);
        mixer.setup(1, 255);
        mixer.set_volume(0, 64);
    }
    // The mixer fills two values a frame and the left one is returned. Playback carries on from
    // call to call, so a first call can be used to get past the ramp.
    std::vector<int32_t> Mix(size_t frames) {
        std::vector<int32_t> out(frames * 2);
        mixer.mix(out.data(), frames);
        std::vector<int32_t> left;
        for (size_t i = 0; i < frames; ++i) left.push_back(out[2 * i]);
        return left;
    }
    std::vector<uint8_t> bytes;
    DSMInst inst{};
    Mixer mixer;
};

TEST(Mixer, NotesStartAndStopOnARampNotAStep) {
    OneVoice v(std::vector<uint8_t>(100, 100));
    v.mixer.set_frequency(0, 44100);
    v.mixer.start(0, &v.inst, 0);
    // The ramp has to be over within these 100 frames, because the last value serves as the full
    // level for the later comparisons.
    const std::vector<int32_t> start = v.Mix(100);
    const int32_t full = start.back();
    ASSERT_GT(full, 10000);
    EXPECT_LT(start[0], full / 8);
    for (size_t i = 1; i < start.size(); ++i) EXPECT_GE(start[i], start[i - 1]) << i;
    v.mixer.stop(0);
    const std::vector<int32_t> stop = v.Mix(100);
    EXPECT_GT(stop[0], full * 7 / 8);
    EXPECT_EQ(stop.back(), 0);
    for (size_t i = 1; i < stop.size(); ++i) EXPECT_LE(stop[i], stop[i - 1]) << i;
    // A restart fades the old sound out while the new one comes in.
    v.mixer.start(0, &v.inst, 0);
    v.Mix(100);
    // The voice is still sounding at full level here. The old sound's fading part keeps the first
    // frame above seven eighths, where a plain restart would begin near zero.
    v.mixer.start(0, &v.inst, 0);
    const std::vector<int32_t> again = v.Mix(100);
    EXPECT_GT(again[0], full * 7 / 8);
    EXPECT_NEAR(again.back(), full, full / 50);
}

// At a quarter byte a frame, eight frames cover one rise and fall: 0, 16, 32, 48, 64, 48, 32, 16
// in sample units. Six of them lie between the bounds of 8 and 56; without interpolation there
// would be nothing but 0 and 64, and the count would be zero.
TEST(Mixer, InterpolatesBetweenSampleBytes) {
    OneVoice v({0, 64, 0, 64, 0, 64, 0, 64});
    v.mixer.set_frequency(0, 44100 / 4);  // a quarter byte a frame
    v.mixer.start(0, &v.inst, 0);
    v.Mix(200);  // past the ramp
    const std::vector<int32_t> out = v.Mix(8);
    const int32_t peak = *std::max_element(out.begin(), out.end());
    ASSERT_GT(peak, 0);
    int between = 0;
    for (int32_t s : out) between += s > peak / 8 && s < peak * 7 / 8;
    EXPECT_GE(between, 4) << "the steps between two bytes lie on the line between them";
}

// More than a byte a frame: the last steady frame may step past the end or the loop.
TEST(Mixer, AFastVoiceNeverReadsPastItsSample) {
    for (const bool looped : {false, true}) {
        SCOPED_TRACE(looped ? "looped" : "not looped");
        OneVoice v(std::vector<uint8_t>(1001, 100), looped);
        // This moves 3.5 bytes a frame, so 286 frames cover exactly 1001 bytes and land right on
        // the end, the first position that must not be read. The 500 frames mixed below go well
        // beyond it.
        v.mixer.set_frequency(0, 44100 * 7 / 2);
        v.mixer.start(0, &v.inst, 0);
        for (int i = 0; i < 10; ++i) {
            v.Mix(50);
            // The position is checked while the voice plays; once it has stopped, nothing is read
            // from it.
            if (v.mixer.voice(0).playing) {
                EXPECT_LT(v.mixer.voice(0).byte(), 1001u);
            }
        }
        EXPECT_EQ(v.mixer.voice(0).playing, looped);
    }
}

// After 25 frames at one byte each, the ten-byte loop has gone round twice and stands at byte 5. A
// seek wraps in the same way, 1234 leaving 4. Without a loop, offset 10 is already one past the
// last byte and ends the voice.
TEST(Mixer, AVoiceWithoutALoopEndsAndOneWithALoopWraps) {
    OneVoice once(std::vector<uint8_t>(10, 100), false), looped(std::vector<uint8_t>(10, 100));
    for (OneVoice* v : {&once, &looped}) {
        v->mixer.set_frequency(0, 44100);
        v->mixer.start(0, &v->inst, 0);
        v->Mix(25);
    }
    EXPECT_FALSE(once.mixer.voice(0).playing);
    EXPECT_TRUE(looped.mixer.voice(0).playing);
    EXPECT_EQ(looped.mixer.voice(0).byte(), 5u);
    looped.mixer.seek(0, 1234);
    EXPECT_EQ(looped.mixer.voice(0).byte(), 4u) << "an offset past a loop lands inside it";
    once.mixer.start(0, &once.inst, 0);
    once.mixer.seek(0, 10);
    EXPECT_FALSE(once.mixer.voice(0).playing) << "an offset past the end is silence";
}

}  // namespace
