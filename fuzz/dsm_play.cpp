// The module player: the first byte chooses the card (bits 0-2: 0 to 7, ids above 5 being
// the silent device; bit 3: 8000 Hz instead of 44100), the rest is the module file. A
// module that loads is played for 0.6 s of music through the kit (some 30 ticks at the
// usual tempo, more for a faster song), the machine's output pulling the sound as a device
// would, so a read outside the module's records, a lock-up or a fault in the mixer shows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_machine.h"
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
        songintro::DSMFree(module);
    }
    pc::dsik::DSMDone();
    return 0;
}
