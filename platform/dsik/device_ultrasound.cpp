// The Gravis Ultrasound: samples are copied into the card's 1 MiB of memory, and its
// voices are mixed at 44100 Hz, 16-bit stereo, whatever rate the setup asked for.
#include "platform/dsik/device.h"
#include "platform/dsik/sample_memory.h"

namespace pc::dsik {
namespace {

constexpr size_t kCardMemoryBytes = 1u << 20;
constexpr int kVoiceRate = 44100;

bool open_ultrasound(const DSMCard& card, DeviceFormat* format) {
    if (card.IOAddr != kCardPort) return false;
    *format = DeviceFormat{.rate = kVoiceRate, .stereo = true, .bits = 16};
    use_card_memory(kCardMemoryBytes);
    return true;
}

}  // namespace

const Device kUltrasoundDevice = {open_ultrasound};

}  // namespace pc::dsik
