// The machine's sound output through the host's audio device: SDL's audio thread pulls
// the mixed stream straight from the machine in small blocks, so what is heard trails
// the program by a few tens of milliseconds at most. Without a device the program goes
// on silently. The device rests (is closed) while the machine has been quiet for a while,
// so that a program that plays nothing costs no audio thread; it opens again as soon as a
// sound starts.
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>

#include "platform/machine/clock.h"

namespace pc {

class SoundDevice {
   public:
    SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice() { close(); }

    // Opens the default device, quietly: whatever the audio libraries print goes nowhere.
    // False (and silence) when there is none. The stream keeps up with `clock`, the
    // machine's time.
    bool open(const Clock& clock);
    // From the program's thread, at every look at the host: lets the device rest after a
    // while of quiet, and opens it again when a sound starts.
    void attend();
    void close();
    // A device was found at open: the sound is heard, now or once it starts.
    bool available() const { return available_; }
    // The device is open and its audio thread pulls the stream (it is not resting).
    bool playing() const { return device_ != 0; }

   private:
    bool open_device();
    void close_device();
    static void fill(void* self, Uint8* stream, int bytes);

    const Clock* clock_ = nullptr;
    bool subsystem_ = false;
    bool available_ = false;
    SDL_AudioDeviceID device_ = 0;  // 0 while resting
    int64_t quiet_since_ = -1;      // machine time the quiet began; -1 while sounding
};

}  // namespace pc
