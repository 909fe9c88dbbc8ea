// The module player: the first byte chooses the card (bits 0-2: 0 to 7, ids above 5 being
// the silent device; bit 3: 8000 Hz instead of 44100), the rest is the module file. A
// module that loads is played for 0.6 s of music through the kit (some 30 ticks at the
// usual tempo, more for a faster song), the machine's output pulling the sound as a device
// would, so a read outside the module's records, a lock-up or a fault in the mixer shows.
// Then the player alone steps the song a few thousand ticks on a mixer of its own, which
// mixes a few frames now and then: the whole order list, its jumps, breaks and loops, at
// little cost.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_machine.h"
#include "platform/dsik/mixer.h"
#include "platform/dsik/player.h"
#include "platform/dsik/sound.h"
#include "platform/machine/audio.h"
#include "platform/machine/machine.h"
#include "songintro/load.h"

namespace {

constexpr uint8_t kCardBits = 0x07;
constexpr uint8_t kLowRate = 0x08;
constexpr int kPolls = 60;
constexpr unsigned kPollMs = 10;
constexpr const char* kFileName = "FUZZ.DSM";
constexpr int kSequencerTicks = 3000;
constexpr int kTicksBetweenMixes = 50;
constexpr size_t kFramesMixed = 64;

void StepTheSong(const pc::dsik::DSM* module) {
    pc::dsik::Mixer mixer;
    mixer.configure(pc::kSampleRate, true);
    mixer.setup(module->Song.NumChannels, module->Song.MasterVolume);
    pc::dsik::Music music;
    pc::dsik::music_start(music, module, mixer);
    std::vector<int32_t> out(kFramesMixed * 2);
    for (int tick = 0; tick < kSequencerTicks; ++tick) {
        pc::dsik::music_tick(music);
        if (tick % kTicksBetweenMixes == 0) mixer.mix(out.data(), kFramesMixed);
    }
    pc::dsik::music_stop(music);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    if (size < 1) return 0;
    const pc::dsik::DSMCard card{
        .CardID = static_cast<uint8_t>(data[0] & kCardBits),
        .Flags = 0,
        .IOAddr = 0x220,
        .IRQNum = 7,
        .DRQNum = 1,
        .MixRate = static_cast<uint16_t>(data[0] & kLowRate ? 8000 : 44100)};
    if (pc::dsik::DSMInit(&card) != 0) return 0;
    fuzz::WriteFile(kFileName, data + 1, size - 1);
    if (pc::dsik::DSM* module = songintro::DSMLoad(kFileName, 0)) {
        pc::dsik::DSMSetupVoices(module->Song.NumChannels, module->Song.MasterVolume);
        pc::dsik::DSMPlayMusic(module);
        pc::audio().seek(pc::machine().now() * pc::kSampleRate / 1'000'000'000);
        std::vector<int16_t> out(static_cast<size_t>(pc::kSampleRate) * kPollMs / 1000 * 2);
        for (int i = 0; i < kPolls; ++i) {
            pc::machine().delay_ms(kPollMs);
            pc::dsik::DSMPoll();
            pc::audio().render(out.data(), out.size() / 2);
        }
        pc::dsik::DSMStopMusic();
        StepTheSong(module);
        songintro::DSMFree(module);
    }
    pc::dsik::DSMDone();
    return 0;
}
