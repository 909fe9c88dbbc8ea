// The machine's sound output: every source (the speaker, the sound kit) mixed into one
// 16-bit stereo stream at 44100 Hz. A real-time frontend pulls it from its audio device;
// headless writes it to a WAV file. Samples are numbered from the machine's start, so a
// source knows what machine time each sample stands for.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace pc {

constexpr int kSampleRate = 44100;

class AudioSource {
   public:
    virtual ~AudioSource() = default;
    // Adds `frames` stereo frames starting at sample `first` into `mix` (L, R, L, R ...).
    virtual void mix(int32_t* mix, size_t frames, int64_t first) = 0;
    // True while the source would add nothing from here on until the program makes a
    // sound: an audio device may then rest.
    virtual bool quiet() { return false; }
};

class Audio {
   public:
    void add_source(AudioSource* source);
    void remove_source(AudioSource* source);
    // The next `frames` stereo frames, clipped to 16 bits, continuing the stream.
    void render(int16_t* out, size_t frames);
    int64_t next_sample() const { return next_; }
    // True while every source is quiet.
    bool quiet();
    // Whether the stream reaches anything: a real-time frontend whose audio device could
    // not be opened says no. Headless runs (a WAV, or nothing) and tests say yes.
    bool has_output() const { return has_output_; }
    void set_has_output(bool has) { has_output_ = has; }
    // Continues the stream from sample `first` (a device opened late skips ahead).
    void seek(int64_t first) {
        std::lock_guard<std::mutex> hold(lock_);
        next_ = first;
    }

   private:
    std::mutex lock_;
    std::vector<AudioSource*> sources_;
    std::atomic<int64_t> next_ = 0;
    std::atomic<bool> has_output_ = true;
};

Audio& audio();

// A WAV file (16-bit stereo 44100 Hz) of `samples`, written whole or not at all; false on
// failure.
bool write_wav(const std::string& path, const std::vector<int16_t>& samples);

}  // namespace pc
