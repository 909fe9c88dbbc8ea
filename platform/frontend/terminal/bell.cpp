/*
 * Renders the due part of the sound stream only to test it for silence, and reports a bell where
 * sound follows silence.
 */
#include "platform/frontend/terminal/bell.h"

#include <algorithm>

#include "platform/machine/audio.h"

namespace pc::term {
namespace {

constexpr int kChannels = 2;
constexpr int64_t kBellGapNs = 200'000'000;  // one bell per beep, not one per buffer
constexpr size_t kChunkFrames = 4096;
constexpr int64_t kNsPerSecond = 1'000'000'000;

}  // namespace

bool Bell::due(int64_t now) {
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
        // `sounding_` outlives the call, so a beep spread over several chunks or calls begins only
        // once.
        if (loud && !sounding_) began = true;
        sounding_ = loud;
    }
    // A beginning inside the gap is dropped, not postponed, and leaves `last_bell_` as it was; -1
    // lets the first bell through.
    if (!began || (last_bell_ >= 0 && now - last_bell_ < kBellGapNs)) return false;
    last_bell_ = now;
    return true;
}

}  // namespace pc::term
