// The kit's sound devices behind one small table: the silent device, the Sound Blaster
// family and the Gravis Ultrasound. Opening a device checks that the card answers, picks
// its kind of sample memory and says in what form it plays the mix.
#pragma once

#include <cstdint>

#include "platform/dsik/sound.h"

namespace pc::dsik {

// The port the machine's cards answer at: the factory setting the setup offers first.
constexpr uint16_t kCardPort = 0x220;

struct DeviceFormat {
    int rate = 0;  // frames a second; 0: the device plays nothing
    bool stereo = false;
    int bits = 16;  // 8 or 16
};

struct Device {
    // The card answers and is ready: its format filled and its sample memory chosen.
    // false: it does not answer, nothing was changed.
    bool (*open)(const DSMCard& card, DeviceFormat* format);
};

extern const Device kSilentDevice;
extern const Device kBlasterDevice;
extern const Device kUltrasoundDevice;

}  // namespace pc::dsik
