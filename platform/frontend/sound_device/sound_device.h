// The machine's sound output through the host's audio device: SDL's audio thread pulls
// the mixed stream straight from the machine in small blocks, so what is heard trails
// the program by a few tens of milliseconds at most. Without a device the program goes
// on silently. The window and the terminal both play through it.
#pragma once

#include <SDL2/SDL_audio.h>

#include "platform/machine/clock.h"

namespace pc {

class SoundDevice {
public:
    SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice() { close(); }

    // Opens the default device; false (and silence) when there is none. The stream keeps
    // up with `clock`, the machine's time.
    bool open(const Clock& clock);
    void close();
    bool is_open() const { return device_ != 0; }

private:
    static void fill(void* self, Uint8* stream, int bytes);
    const Clock* clock_ = nullptr;
    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace pc
