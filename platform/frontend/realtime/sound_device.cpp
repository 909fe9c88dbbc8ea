#include "platform/frontend/realtime/sound_device.h"

#include <SDL2/SDL.h>
#include <alsa/error.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "platform/machine/audio.h"

namespace pc {
namespace {

constexpr int kChannels = 2;
// 512 frames are 11.6 ms at 44100 Hz: the device's queue stays well under 50 ms.
constexpr Uint16 kBlockFrames = 512;
constexpr int kBytesPerFrame = kChannels * static_cast<int>(sizeof(int16_t));
constexpr int64_t kNsPerSecond = 1'000'000'000;
// Quiet this long, the device rests: long enough that the beeps of a warning, the notes
// of a tune and the gaps between them are played on one opening.
constexpr int64_t kRestAfterNs = 2 * kNsPerSecond;

// ALSA reports each step of a failed open (no sound card, no default device) as a line of
// its own on standard error, and SDL tries it whenever no sound server answers. Whether a
// device opened is the program's to say, once; the library's own lines are dropped.
void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

// Runs `fn` with standard error sent to /dev/null: other audio libraries print too, and
// a terminal's picture must stay clean.
template <typename Fn>
auto quietly(Fn fn) {
    const int saved = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    auto result = fn();
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (null >= 0) ::close(null);
    return result;
}

int64_t sample_at(const Clock& clock) {
    return clock.now() * kSampleRate / kNsPerSecond;
}

}  // namespace

bool SoundDevice::open(const Clock& clock) {
    clock_ = &clock;
    audio().set_has_output(false);
    // The frontends handle SIGINT and SIGTERM themselves.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    snd_lib_error_set_handler(drop_alsa_message);
    if (quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) return false;
    subsystem_ = true;
    if (!open_device()) {
        close();
        return false;
    }
    available_ = true;
    audio().set_has_output(true);
    return true;
}

bool SoundDevice::open_device() {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kBlockFrames;
    want.callback = &SoundDevice::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    device_ = quietly([&] { return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); });
    if (device_ == 0) return false;
    audio().seek(sample_at(*clock_));
    quiet_since_ = -1;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundDevice::close_device() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SoundDevice::attend() {
    if (!available_) return;
    const bool quiet = audio().quiet();
    if (device_ == 0) {
        // A device that cannot be had again leaves the program silent, as one never found.
        if (!quiet && !open_device()) available_ = false;
        return;
    }
    const int64_t now = clock_->now();
    if (!quiet)
        quiet_since_ = -1;
    else if (quiet_since_ < 0)
        quiet_since_ = now;
    else if (now - quiet_since_ >= kRestAfterNs)
        close_device();
}

void SoundDevice::close() {
    close_device();
    available_ = false;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

// Each sample stands for a moment of machine time. A stream that fell behind it (the
// device started late, or stalled) skips ahead, so that what is heard stays close to what
// the program does.
void SoundDevice::fill(void* self, Uint8* stream, int bytes) {
    const int64_t now = sample_at(*static_cast<SoundDevice*>(self)->clock_);
    if (audio().next_sample() < now - kBlockFrames) audio().seek(now);
    audio().render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes / kBytesPerFrame));
}

}  // namespace pc
