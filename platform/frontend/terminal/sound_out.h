// The machine's sound in a terminal session: played on an audio device (SDL's audio
// subsystem alone) when one can be opened. Without one, the stream is still taken in time
// and every sound that starts after silence rings the terminal's bell instead.
#pragma once

#include <cstdint>
#include <vector>

namespace pc::term {

class SoundOut {
public:
    SoundOut() = default;
    ~SoundOut();
    SoundOut(const SoundOut&) = delete;
    SoundOut& operator=(const SoundOut&) = delete;

    // Opens the default audio device, quietly: whatever the audio libraries print goes
    // nowhere, so the terminal's picture stays clean. False when there is none.
    // `first_sample`: the stream position playback starts from.
    bool open(int64_t first_sample);
    void close();

    // Without a device: takes the stream up to machine time `now` (ns). True when a sound
    // began in it, after silence and not within a moment of the last bell.
    bool bell_due(int64_t now);

private:
    uint32_t device_ = 0;
    bool sounding_ = false;
    int64_t last_bell_ = -1;
    std::vector<int16_t> chunk_;
};

}  // namespace pc::term
