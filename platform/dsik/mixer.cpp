/*
 * Turns stored voice settings into sound. The set_ calls only record a frequency, volume and
 * balance; mix() applies them through aim(), so the last value set before a call is the one heard.
 * Starting or stopping an audible voice first copies it into the matching slot of tails_, where it
 * ramps to zero while the voice itself begins again from silence. mix_voice() splits the frames
 * between a fast run at steady gains and a frame-by-frame path for ramps, loops and sample ends.
 */
#include "platform/dsik/mixer.h"

#include <algorithm>

#include "platform/dsik/mix_run.h"

namespace pc::dsik {
namespace {

constexpr int kRampsPerSecond = 1000;  // loudness changes take about a millisecond
constexpr int kShortestRamp = 4;
bool valid(int voice) {
    return voice >= 0 && voice < kMaxVoices;
}

}  // namespace

// Clears voices, tails and settings at once, without a fade, but keeps the voice count and both
// levels. The rate is held to at least 1 because aim() divides by it. At 44100 a ramp is 44
// frames; at 2000 the minimum of 4 applies.
void Mixer::configure(int rate, bool stereo) {
    rate_ = std::max(rate, 1);
    stereo_ = stereo;
    ramp_length_ = std::max(kShortestRamp, rate_ / kRampsPerSecond);
    voices_ = {};
    tails_ = {};
    settings_ = {};
}

void Mixer::setup(int count, int master_volume) {
    count_ = std::clamp(count, 0, kMaxVoices);
    master_ = std::clamp(master_volume, 0, kFullMusicVolume);
}

void Mixer::set_music_volume(int volume) {
    music_ = std::clamp(volume, 0, kFullMusicVolume);
}

// The tail takes over position, gains and loop as they stand, so the sound goes on without a jump.
// A voice at zero gain is not copied, which leaves alone a tail still fading in that slot. The
// zeroed gains and targets make the next sample ramp up from silence.
void Mixer::fade_out(size_t v) {
    Voice& voice = voices_[v];
    if (voice.playing && (voice.gain_left != 0 || voice.gain_right != 0)) {
        tails_[v] = voice;
        ramp_to(tails_[v], 0, 0);
    }
    voice.playing = false;
    voice.gain_left = voice.gain_right = 0;
    voice.target_left = voice.target_right = 0;
    voice.ramp_frames = 0;
}

void Mixer::start(int v, const DSMInst* inst, uint32_t offset) {
    if (!valid(v)) return;
    const auto index = static_cast<size_t>(v);
    fade_out(index);
    if (!inst || !inst->Address || inst->Length == 0) return;
    Voice& voice = voices_[index];
    voice.data = reinterpret_cast<const int8_t*>(inst->Address);
    voice.length = inst->Length;
    voice.looped = false;
    // A loop end past the data is cut to the sample's length. A loop with no bytes left after
    // that, such as one starting at 500 in a sample of 400, is dropped and the sample plays once.
    if ((inst->Flags & kSampleLooped) && inst->LoopStart < inst->LoopEnd) {
        voice.length = std::min(inst->LoopEnd, inst->Length);
        voice.loop_start = inst->LoopStart;
        voice.looped = voice.loop_start < voice.length;
        if (!voice.looped) voice.length = inst->Length;
    }
    voice.playing = true;
    voice.position = 0;
    // Needs the length, loop and playing flag set above. If the offset is past an unlooped end,
    // fade_out() sees zero gains and keeps the old sound's tail.
    seek(v, offset);
}

void Mixer::seek(int v, uint32_t offset) {
    if (!valid(v)) return;
    Voice& voice = voices_[static_cast<size_t>(v)];
    if (!voice.playing) return;
    if (offset >= voice.length) {
        if (!voice.looped) {
            fade_out(static_cast<size_t>(v));
            return;
        }
        // With a loop from 100 to 300, offset 750 becomes 100 + 650 % 200 = 150.
        offset = voice.loop_start + (offset - voice.loop_start) % (voice.length - voice.loop_start);
    }
    voice.position = uint64_t{offset} << 32;
}

void Mixer::set_frequency(int v, uint32_t hz) {
    if (!valid(v)) return;
    settings_[static_cast<size_t>(v)].frequency = hz;
}

void Mixer::set_volume(int v, int volume) {
    if (!valid(v)) return;
    settings_[static_cast<size_t>(v)].volume = std::clamp(volume, 0, kFullVolume);
}

void Mixer::set_balance(int v, int balance) {
    if (!valid(v)) return;
    settings_[static_cast<size_t>(v)].balance = std::clamp(balance, 0, kFullRightBalance);
}

void Mixer::stop(int v) {
    if (valid(v)) fade_out(static_cast<size_t>(v));
}

// No fade here: a fading tail would go on reading the bytes, so voices and tails are both cleared
// at once.
void Mixer::forget(const uint8_t* data, size_t length) {
    auto uses = [&](const Voice& voice) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(voice.data);
        return voice.playing && bytes >= data && bytes < data + length;
    };
    for (size_t v = 0; v < voices_.size(); ++v) {
        if (uses(voices_[v])) voices_[v] = Voice{};
        if (uses(tails_[v])) tails_[v] = Voice{};
    }
}

void Mixer::ramp_to(Voice& voice, int32_t left, int32_t right) {
    voice.target_left = left;
    voice.target_right = right;
    voice.ramp_frames = ramp_length_;
    // The division drops the remainder: a change of 100 over 44 frames gives 2 a frame, 88 in all.
    // mix_careful() sets the exact target on the ramp's last frame.
    voice.ramp_left = (left - voice.gain_left) / ramp_length_;
    voice.ramp_right = (right - voice.gain_right) / ramp_length_;
}

// The gains the voice's settings ask for; a change starts a new ramp.
void Mixer::aim(Voice& voice, const Settings& settings) {
    // 22050 Hz at an output rate of 44100 is half a byte a frame; 0 Hz holds the voice on its
    // byte.
    voice.step = (uint64_t{settings.frequency} << 32) / static_cast<uint64_t>(rate_);
    const int32_t gain = settings.volume * master_ * music_ / kFullVolume;
    int32_t left = gain, right = gain;
    if (stereo_) {
        // Balance 32 leaves the left at 64/64 and cuts the right to 32/64; at the centre both are
        // full.
        left = gain * std::min(kFullVolume, kFullRightBalance - settings.balance) / kFullVolume;
        right = gain * std::min(kFullVolume, settings.balance) / kFullVolume;
    }
    // Compared with the target, not the present gain, so a ramp still running is not restarted by
    // each mix().
    if (left != voice.target_left || right != voice.target_right) ramp_to(voice, left, right);
}

// A position at or past the end of what plays: back into the loop, or the voice ends.
bool Mixer::wrap(Voice& voice) {
    const uint32_t end = voice.length;
    if (voice.byte() < end) return true;
    if (!voice.looped) {
        voice.playing = false;
        return false;
    }
    const uint32_t loop = end - voice.loop_start;
    // The remainder covers steps longer than the loop, and the fraction bits are kept so the pitch
    // stays even across the seam.
    const uint32_t over = (voice.byte() - voice.loop_start) % loop;
    voice.position = (uint64_t{voice.loop_start + over} << 32) | (voice.position & 0xFFFFFFFFu);
    return true;
}

// One frame at a time, for the frames where a ramp runs or the sample's end or loop is
// near: the next byte may be the loop's first, and the voice may end.
size_t Mixer::mix_careful(Voice& voice, int32_t* out, size_t frames) {
    const int8_t* data = voice.data;
    const uint32_t end = voice.length;
    size_t i = 0;
    for (; i < frames && wrap(voice); ++i) {
        const uint32_t at = voice.byte();
        uint32_t next = at + 1;
        if (next >= end) next = voice.looped ? voice.loop_start : at;
        const int32_t s = interpolate(data[at], data[next], voice.position);
        // The product fits 32 bits: 32768 x 65025 is 2130739200, just under 2^31.
        out[2 * i] += (s * voice.gain_left) >> kGainShift;
        out[2 * i + 1] += (s * voice.gain_right) >> kGainShift;
        if (voice.ramp_frames > 0) {
            voice.gain_left += voice.ramp_left;
            voice.gain_right += voice.ramp_right;
            if (--voice.ramp_frames == 0) {
                voice.gain_left = voice.target_left;
                voice.gain_right = voice.target_right;
            }
        }
        voice.position += voice.step;
        if (!wrap(voice)) return i + 1;
        // Back to the fast loop once it can run.
        if (voice.ramp_frames == 0 && voice.position < (uint64_t{end - 1} << 32)) return i + 1;
    }
    return i;
}

// The frames at steady gains while this byte and the next lie inside the sample.
size_t Mixer::mix_steady(Voice& voice, int32_t* out, size_t frames) {
    // Positions below the last byte have a next byte to interpolate with. The count rounds up:
    // length 10, position 7 and step 0.5 give 4 frames, the last at 8.5.
    const uint64_t safe_end = uint64_t{voice.length - 1} << 32;
    if (voice.position >= safe_end) return 0;
    uint64_t n = frames;
    if (voice.step > 0)
        n = std::min<uint64_t>(n, (safe_end - voice.position + voice.step - 1) / voice.step);
    const int32_t left = voice.gain_left, right = voice.gain_right;
    if (left == 0 && right == 0)
        voice.position += n * voice.step;
    else
        voice.position = mix_run(voice.data, voice.position, voice.step, left, right, out, n);
    wrap(voice);
    return static_cast<size_t>(n);
}

void Mixer::mix_voice(Voice& voice, int32_t* out, size_t frames) {
    while (frames > 0 && voice.playing) {
        // A steady run of 0 frames means the last byte is reached, so the careful path takes over.
        // That path mixes at least one frame or ends the voice, so this loop finishes.
        size_t done = voice.ramp_frames == 0 ? mix_steady(voice, out, frames) : 0;
        if (done == 0)
            done =
                mix_careful(voice, out,
                            voice.ramp_frames > 0
                                ? std::min<size_t>(frames, static_cast<size_t>(voice.ramp_frames))
                                : frames);
        frames -= done;
        out += done * 2;
    }
}

void Mixer::mix(int32_t* out, size_t frames) {
    for (size_t v = 0; v < voices_.size(); ++v) {
        Voice& tail = tails_[v];
        if (tail.playing) {
            // A tail lives only as long as its ramp, which may span several calls when `frames` is
            // small.
            mix_voice(tail, out, std::min<size_t>(frames, static_cast<size_t>(tail.ramp_frames)));
            if (tail.ramp_frames == 0) tail.playing = false;
        }
        Voice& voice = voices_[v];
        if (!voice.playing) continue;
        if (static_cast<int>(v) >= count_) {
            fade_out(v);
            continue;
        }
        aim(voice, settings_[v]);
        mix_voice(voice, out, frames);
    }
}

}  // namespace pc::dsik
