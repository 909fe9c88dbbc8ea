// The software mixer: up to 16 voices, each an 8-bit signed sample played at a frequency,
// a volume and a balance, mixed with linear interpolation into a buffer of 16-bit-scale
// stereo frames at the output rate. It knows voices only: no module, no device, no
// machine. Every change of loudness is ramped over about a millisecond, and a voice that
// is cut off or restarted fades out on its own, so notes start and stop without clicks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/dsik/sound.h"

namespace pc::dsik {

constexpr int kMaxVoices = kMaxChannels;
constexpr int kFullVolume = 64;
constexpr int kCentreBalance = 64;
constexpr int kFullRightBalance = 128;
constexpr int kFullMusicVolume = 255;

// One sample playing: its bytes, where it is, how fast it goes, how loud.
struct Voice {
    const int8_t* data = nullptr;
    uint32_t length = 0;  // bytes played before the loop or the end
    uint32_t loop_start = 0;
    bool looped = false;
    uint64_t position = 0;  // bytes, 32.32 fixed point
    uint64_t step = 0;      // bytes a frame, 32.32 fixed point
    bool playing = false;
    int32_t gain_left = 0, gain_right = 0;      // where the ramp stands now
    int32_t target_left = 0, target_right = 0;  // where it goes
    int ramp_frames = 0;                        // frames the ramp still runs
    int32_t ramp_left = 0, ramp_right = 0;      // change a frame while it runs

    uint32_t byte() const { return static_cast<uint32_t>(position >> 32); }
};

class Mixer {
   public:
    // Mixing at `rate` frames a second, in stereo or one channel (both halves of a frame
    // then equal, balance ignored).
    void configure(int rate, bool stereo);
    int rate() const { return rate_; }
    // Voices 0 ... count - 1 are mixed; the overall level (0 ... 255).
    void setup(int count, int master_volume);
    // Every voice scaled by volume / 256 (0 ... 255).
    void set_music_volume(int volume);

    // Plays `inst` on `voice` from byte `offset`; a sample that is empty, not held by the
    // kit or shorter than `offset` (without a loop) leaves the voice silent.
    void start(int voice, const DSMInst* inst, uint32_t offset);
    // Moves a playing voice to byte `offset` of its sample.
    void seek(int voice, uint32_t offset);
    void set_frequency(int voice, uint32_t hz);
    void set_volume(int voice, int volume);    // 0 ... 64
    void set_balance(int voice, int balance);  // 0 left, 64 centre, 128 right
    void stop(int voice);
    // Stops every voice that plays from the `length` bytes at `data`: they are handed back.
    void forget(const uint8_t* data, size_t length);

    // Adds `frames` frames (left, right, left, right ...) to `out`.
    void mix(int32_t* out, size_t frames);

    const Voice& voice(int v) const { return voices_[static_cast<size_t>(v)]; }
    int volume(int v) const { return settings_[static_cast<size_t>(v)].volume; }
    uint32_t frequency(int v) const { return settings_[static_cast<size_t>(v)].frequency; }

   private:
    struct Settings {
        uint32_t frequency = 0;
        int volume = 0;
        int balance = kCentreBalance;
    };
    void fade_out(size_t v);
    void aim(Voice& voice, const Settings& settings);
    void ramp_to(Voice& voice, int32_t left, int32_t right);
    void mix_voice(Voice& voice, int32_t* out, size_t frames);
    bool wrap(Voice& voice);
    size_t mix_careful(Voice& voice, int32_t* out, size_t frames);
    size_t mix_steady(Voice& voice, int32_t* out, size_t frames);

    int rate_ = 44100;
    bool stereo_ = true;
    int count_ = 0;
    int master_ = kFullMusicVolume;
    int music_ = kFullMusicVolume;
    int ramp_length_ = 44;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<Voice, kMaxVoices> tails_{};  // the sound a voice was cut off from, fading
    std::array<Settings, kMaxVoices> settings_{};
};

}  // namespace pc::dsik
