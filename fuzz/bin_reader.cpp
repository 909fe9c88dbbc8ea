// The binary-text viewer on a file: the first four bytes give the record's FileSize, the
// fifth its FileType (half the width), the sixth its TFlags, the seventh how many of the
// bytes after it are keys moving the view (at most 15); the rest is the file, shorter or
// longer than the record says, shown by the scroller until Esc.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "artview/viewers.h"
#include "fuzz_machine.h"
#include "view_keys.h"

namespace {

constexpr size_t kHeader = 7;
constexpr uint8_t kKeyCountBits = 0x0F;
constexpr const char* kFileName = "ART.BIN";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) return 0;
    artview::SAUCEREC sauce{};
    sauce.FileSize = static_cast<int32_t>(static_cast<uint32_t>(data[0]) | data[1] << 8 |
                                          data[2] << 16 | static_cast<uint32_t>(data[3]) << 24);
    sauce.DataType = artview::kDataBinaryText;
    sauce.FileType = data[4];
    sauce.TFlags = data[5];
    const size_t keys = std::min<size_t>(data[6] & kKeyCountBits, size - kHeader);
    fuzz::StartMachine();
    fuzz::SetIdleKeys({pc::kKeyEsc, pc::kKeyEnter});
    fuzz::QueueKeys(fuzz::ViewKeys(data + kHeader, keys));
    fuzz::WriteFile(kFileName, data + kHeader + keys, size - kHeader - keys);
    try {
        // The art as the record reader gives it: FileSize, but never past the file.
        artview::SAUCEINFO_T info{};
        info.rec = sauce;
        info.found = 1;
        const uint32_t length = static_cast<uint32_t>(size - kHeader - keys);
        const uint32_t said = static_cast<uint32_t>(sauce.FileSize);
        info.artLength = said > 0 && said <= length ? said : length;
        artview::SAUCE_Settings(&info);
        artview::BIN_Reader(kFileName, info);
    } catch (const fuzz::ProgramEnded&) {
    }
    return 0;
}
