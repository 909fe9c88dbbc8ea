// The kit's entry points. Each takes the machine's interrupt lock for as long as it works
// on shared state, as the poll routine runs from the timer interrupt with it held.
#include "platform/dsik/kit.h"

#include <algorithm>
#include <mutex>

#include "platform/dsik/output.h"
#include "platform/dsik/player.h"
#include "platform/dsik/sample_memory.h"
#include "platform/machine/audio.h"
#include "platform/machine/machine.h"

namespace pc::dsik {
namespace {

constexpr size_t kMixChunkFrames = 512;
constexpr int kTickNumerator = 5;  // ticks come at tempo * 2 / 5 a second
constexpr int kTickDenominator = 2;

struct Kit {
    bool initialised = false;
    DeviceFormat format;
    Mixer mixer;
    Music music;
    int64_t frames_to_tick = 0;
    int64_t tick_remainder = 0;
};

Kit kit;

// Devices by card id; ids above the table's end are the silent device.
const Device* const kDevices[] = {&kSilentDevice,  &kBlasterDevice, &kBlasterDevice,
                                  &kBlasterDevice, &kBlasterDevice, &kUltrasoundDevice};

std::recursive_mutex& interrupt_lock() {
    return machine().lock;
}

// Frames until the next tick at the song's tempo; the fractions add up over the ticks.
int64_t next_tick_frames() {
    const int64_t per_tick = int64_t{kit.format.rate} * kTickNumerator + kit.tick_remainder;
    const int64_t divisor = int64_t{kTickDenominator} * std::max(kit.music.tempo, 1);
    kit.tick_remainder = per_tick % divisor;
    return std::max<int64_t>(per_tick / divisor, 1);
}

// Mixes up to `due`, the music stepping a tick whenever one falls due.
void produce(int64_t due) {
    int32_t buffer[kMixChunkFrames * 2];
    int64_t written = output_frames_written();
    while (written < due) {
        if (kit.music.playing && kit.frames_to_tick == 0) {
            music_tick(kit.music);
            kit.frames_to_tick = next_tick_frames();
        }
        int64_t n = std::min<int64_t>(due - written, kMixChunkFrames);
        if (kit.music.playing) n = std::min(n, kit.frames_to_tick);
        std::fill_n(buffer, n * 2, 0);
        kit.mixer.mix(buffer, static_cast<size_t>(n));
        output_write(buffer, static_cast<size_t>(n));
        if (kit.music.playing) kit.frames_to_tick -= n;
        written += n;
    }
}

}  // namespace

Mixer& kit_mixer() {
    return kit.mixer;
}
DeviceFormat kit_format() {
    return kit.format;
}

int DSMInit(const DSMCard* Card) {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    if (!Card) return 1;
    DSMDone();
    const size_t id = Card->CardID < std::size(kDevices) ? size_t{Card->CardID} : size_t{kCardNone};
    const Device* device = kDevices[id];
    if (device != &kSilentDevice && !audio().has_output()) return 1;
    DeviceFormat format;
    if (!device->open(*Card, &format)) return 1;
    kit.format = format;
    kit.mixer.configure(format.rate > 0 ? format.rate : kSampleRate, format.stereo);
    kit.music = Music{};
    if (format.rate > 0) output_open(format);
    kit.initialised = true;
    return 0;
}

void DSMDone() {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    if (!kit.initialised) return;
    music_stop(kit.music);
    kit.music = Music{};
    kit.mixer.configure(kit.mixer.rate(), false);
    if (kit.format.rate > 0) output_close();
    close_sample_memory();
    kit.format = DeviceFormat{};
    kit.initialised = false;
}

void DSMSetupVoices(int NumVoices, int MasterVolume) {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    if (!kit.initialised) return;
    kit.mixer.setup(NumVoices, MasterVolume);
}

int DSMPlayMusic(DSM* Module) {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    if (!kit.initialised || !Module) return 1;
    music_start(kit.music, Module, kit.mixer);
    kit.frames_to_tick = 0;
    kit.tick_remainder = 0;
    return 0;
}

void DSMSetMusicVolume(int Volume) {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    kit.mixer.set_music_volume(Volume);
}

void DSMStopMusic() {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    music_stop(kit.music);
}

void DSMPoll() {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    if (!kit.initialised || kit.format.rate <= 0) return;
    produce(output_frames_due());
}

void forget_sample(const DSMInst* inst) {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    if (inst && inst->Address) kit.mixer.forget(inst->Address, inst->Length);
}

}  // namespace pc::dsik
