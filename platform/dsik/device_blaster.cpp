// The Sound Blaster family: samples stay in main memory and are mixed in software, the
// mix played through the card's DAC at the rate its time constant gives, within what each
// model can do: the Sound Blaster and the 2.01 play 8-bit mono, the Pro 8-bit stereo at
// 22050 Hz at most, the 16 16-bit stereo.
#include <algorithm>
#include <cmath>

#include "platform/dsik/device.h"
#include "platform/dsik/sample_memory.h"

namespace pc::dsik {
namespace {

struct Model {
    int lowest, highest;  // Hz
    bool stereo;
    int bits;
    bool time_constant;  // the rate is 1 MHz / (256 - time constant), per channel
};

constexpr int kTimeConstantClock = 1'000'000;
constexpr int kTimeConstantRange = 256;

Model model_of(uint8_t card_id) {
    switch (card_id) {
        case kCardSoundBlaster:
            return {4000, 22050, false, 8, true};
        case kCardSoundBlaster201:
            return {4000, 44100, false, 8, true};
        case kCardSoundBlasterPro:
            return {4000, 22050, true, 8, true};
        default:
            return {5000, 44100, true, 16, false};
    }
}

// The rate the card really plays when asked for `rate`: the nearest its time constant
// can give.
int played_rate(int rate, const Model& model) {
    if (!model.time_constant) return rate;
    const int channels = model.stereo ? 2 : 1;
    const int divisor =
        std::clamp(static_cast<int>(std::lround(double(kTimeConstantClock) / (rate * channels))), 1,
                   kTimeConstantRange);
    return kTimeConstantClock / divisor / channels;
}

bool open_blaster(const DSMCard& card, DeviceFormat* format) {
    if (card.IOAddr != kCardPort) return false;
    const Model model = model_of(card.CardID);
    const int asked = std::clamp<int>(card.MixRate, model.lowest, model.highest);
    *format =
        DeviceFormat{.rate = played_rate(asked, model), .stereo = model.stereo, .bits = model.bits};
    use_main_memory();
    return true;
}

}  // namespace

const Device kBlasterDevice = {open_blaster};

}  // namespace pc::dsik
