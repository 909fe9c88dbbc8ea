/*
 * Feeds the machine's audio stream to an SDL device, or listens to it for the start of a sound
 * when there is no device. open places the stream at its first sample in either case; from then on
 * either SDL's callback or bell_due draws from it, never both, and device_ being zero decides
 * which.
 */
#include "platform/frontend/terminal/sound_out.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/audio.h"

namespace pc::term {
namespace {

constexpr int kChannels = 2;
constexpr Uint16 kDeviceFrames = 1024;
constexpr int64_t kBellGapNs = 200'000'000;  // one bell per beep, not one per buffer
constexpr size_t kChunkFrames = 4096;
constexpr int64_t kNsPerSecond = 1'000'000'000;

// SDL calls this on its own thread and gives the size in bytes: 4096 bytes are 1024 stereo frames.
void fill(void*, Uint8* stream, int bytes) {
    audio().render(reinterpret_cast<int16_t*>(stream),
                   static_cast<size_t>(bytes) / (sizeof(int16_t) * kChannels));
}

// Runs `fn` with standard error sent to /dev/null.
template <typename Fn>
auto quietly(Fn fn) {
    // The descriptor itself is swapped, so output that bypasses stdio is silenced too, for the
    // whole process while `fn` runs.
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

}  // namespace

SoundOut::~SoundOut() {
    close();
}

bool SoundOut::open(int64_t first_sample) {
    // The machine handles SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    device_ = quietly([] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_AudioDeviceID{0};
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = kChannels;
        want.samples = kDeviceFrames;
        want.callback = fill;
        SDL_AudioSpec have{};
        // The final 0 allows no format changes, so SDL converts where the hardware differs and the
        // callback can rely on `want`.
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return id;
    });
    // A newly opened device is paused, so the stream is in place before the callback first runs.
    audio().seek(first_sample);
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
    return device_ != 0;
}

void SoundOut::close() {
    // Zero covers both never opened and already closed, so the destructor may follow an explicit
    // close and the subsystem is quit once per successful open.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

bool SoundOut::bell_due(int64_t now) {
    if (device_ != 0) return false;
    const int64_t due = now * kSampleRate / kNsPerSecond;
    bool began = false;
    chunk_.resize(kChunkFrames * kChannels);
    while (audio().next_sample() < due) {
        const size_t frames = static_cast<size_t>(
            std::min<int64_t>(static_cast<int64_t>(kChunkFrames), due - audio().next_sample()));
        audio().render(chunk_.data(), frames);
        const bool loud = std::any_of(
            chunk_.begin(), chunk_.begin() + static_cast<std::ptrdiff_t>(frames * kChannels),
            [](int16_t s) { return s != 0; });
        // Silence is judged per chunk and remembered between calls, so a long tone counts as one
        // beginning.
        if (loud && !sounding_) began = true;
        sounding_ = loud;
    }
    // A beginning within the gap is dropped without moving last_bell_: after a bell at 1.0 s, one
    // at 1.1 s is silent and one at 1.2 s rings.
    if (!began || (last_bell_ >= 0 && now - last_bell_ < kBellGapNs)) return false;
    last_bell_ = now;
    return true;
}

}  // namespace pc::term
