/*
 * Mixes the registered sources into one stereo stream and lays out finished samples as a WAV file.
 * Audio holds plain source pointers and a running sample number: render has the sources add their
 * parts for that position, clips the sums to 16 bits and moves the position on. One mutex guards
 * the source list and stays held through mixing, so sources can come and go while another thread
 * renders.
 */
#include "platform/machine/audio.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/machine/saturate.h"
#include "platform/machine/temp_file.h"

namespace pc {
namespace {

constexpr int kChannels = 2;
constexpr int kBitsPerSample = 16;
constexpr int kBytesPerFrame = kChannels * kBitsPerSample / 8;
constexpr size_t kMixChunkFrames = 1024;  // mixed on the stack, so a callback never allocates
constexpr uint32_t kWavHeaderBytes = 44;
constexpr uint32_t kFmtChunkBytes = 16;
constexpr uint16_t kPcmFormat = 1;

// Low byte first, as RIFF wants whatever the host's byte order: 0x1234 goes out as 34 12.
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// The array type admits only four-character literals; their terminating NUL is not written.
void put_tag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void Audio::add_source(AudioSource* source) {
    std::lock_guard<std::mutex> hold(lock_);
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
        sources_.push_back(source);
    }
}

// Waits for a render in progress, so once this returns the mixer no longer uses the pointer and
// its owner may destroy the source.
void Audio::remove_source(AudioSource* source) {
    std::lock_guard<std::mutex> hold(lock_);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

bool Audio::quiet() {
    std::lock_guard<std::mutex> hold(lock_);
    return std::all_of(sources_.begin(), sources_.end(), [](AudioSource* s) { return s->quiet(); });
}

void Audio::render(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> hold(lock_);
    int32_t mix[kMixChunkFrames * kChannels];
    while (frames > 0) {
        const size_t n = std::min(frames, kMixChunkFrames);
        std::fill_n(mix, n * kChannels, 0);
        // Sources add into a zeroed 32-bit buffer, so loud sums are clipped once at the end, not
        // per source. The lock is held and not recursive: a source must not call back into
        // add_source, remove_source, quiet, render or seek.
        for (AudioSource* source : sources_) source->mix(mix, n, next_.load());
        saturate_to_16(mix, out, n * kChannels);
        out += n * kChannels;
        frames -= n;
        next_ += static_cast<int64_t>(n);
    }
}

Audio& audio() {
    static Audio the_audio;
    return the_audio;
}

bool write_wav(const std::string& path, const std::vector<int16_t>& samples) {
    // Whole stereo frames only, and a size the RIFF header can state.
    if (samples.size() % kChannels != 0) return false;
    const uint64_t data_bytes = samples.size() * sizeof(int16_t);
    if (data_bytes > std::numeric_limits<uint32_t>::max() - kWavHeaderBytes) return false;

    std::vector<uint8_t> bytes;
    bytes.reserve(kWavHeaderBytes + data_bytes);
    put_tag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: two stereo frames are 8 data bytes,
    // giving 44 - 8 + 8 = 44.
    put32(bytes, static_cast<uint32_t>(kWavHeaderBytes - 8 + data_bytes));
    put_tag(bytes, "WAVE");
    put_tag(bytes, "fmt ");
    put32(bytes, kFmtChunkBytes);
    put16(bytes, kPcmFormat);
    put16(bytes, kChannels);
    put32(bytes, kSampleRate);
    put32(bytes, kSampleRate * kBytesPerFrame);
    put16(bytes, kBytesPerFrame);
    put16(bytes, kBitsPerSample);
    put_tag(bytes, "data");
    put32(bytes, static_cast<uint32_t>(data_bytes));
    for (int16_t s : samples) put16(bytes, static_cast<uint16_t>(s));

    return write_file_safely(path, bytes.data(), bytes.size());
}

}  // namespace pc
