// The machine's sound in a terminal session: played on an audio device (SDL's audio
// subsystem alone) when one can be opened. Without one, the stream is still taken in time
// and every sound that starts after silence rings the terminal's bell instead.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine/clock.h"
#include "platform/frontend/sound_device/sound_device.h"

namespace pc::term {

class SoundOut {
public:
    // Opens the default audio device, quietly: whatever the audio libraries print goes
    // nowhere, so the terminal's picture stays clean. False when there is none. The
    // stream keeps up with `clock`, the machine's time.
    bool open(const Clock& clock);
    void close() { device_.close(); }

    // Without a device: takes the stream up to machine time `now` (ns). True when a sound
    // began in it, after silence and not within a moment of the last bell.
    bool bell_due(int64_t now);

private:
    SoundDevice device_;
    bool sounding_ = false;
    int64_t last_bell_ = -1;
    std::vector<int16_t> chunk_;
};

}  // namespace pc::term
