// The silent device: takes every sample and keeps none, plays nothing.
#include "platform/dsik/device.h"
#include "platform/dsik/sample_memory.h"

namespace pc::dsik {
namespace {

bool open_silent(const DSMCard&, DeviceFormat* format) {
    *format = DeviceFormat{};
    use_no_memory();
    return true;
}

}  // namespace

const Device kSilentDevice = {open_silent};

}  // namespace pc::dsik
