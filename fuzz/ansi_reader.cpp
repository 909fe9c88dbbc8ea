// The buffered ANSI viewer on a file: the first four bytes give the record's width and
// number of lines (TInfo1 and TInfo2, sized by the viewer's rule), the fifth its TFlags, the
// sixth how many of the bytes after it are keys moving the view (at most 15); the rest is
// the file, read in text mode behind the loading box and shown by the scroller until Esc, in
// the text mode the flags ask for. Records that ask for more than the viewer may have get
// its "Not enough memory!" box; those between a few megabytes and that limit are left out,
// to keep the run fast.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "artview/viewers.h"
#include "fuzz_machine.h"
#include "view_keys.h"

namespace {

constexpr size_t kHeader = 6;
constexpr long long kLargestFastBuffer = 2ll << 20;
constexpr uint8_t kKeyCountBits = 0x0F;
constexpr const char* kFileName = "ART.ANS";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) return 0;
    artview::SAUCEREC sauce{};
    sauce.TInfo1 = static_cast<uint16_t>(data[0] | data[1] << 8);
    sauce.TInfo2 = static_cast<uint16_t>(data[2] | data[3] << 8);
    sauce.DataType = artview::kDataCharacter;
    sauce.TFlags = data[4];
    int columns = 0, lines = 0;
    const long long bytes = artview::ANSI_Size(sauce, 0, &columns, &lines);
    if (bytes > kLargestFastBuffer && bytes <= artview::kMaxPictureBytes) return 0;
    const size_t keys = std::min<size_t>(data[5] & kKeyCountBits, size - kHeader);
    fuzz::StartMachine();
    fuzz::SetIdleKeys({pc::kKeyEsc, pc::kKeyEnter});
    fuzz::QueueKeys(fuzz::ViewKeys(data + kHeader, keys));
    fuzz::WriteFile(kFileName, data + kHeader + keys, size - kHeader - keys);
    try {
        artview::SAUCEINFO_T info{};
        info.rec = sauce;
        info.found = 1;
        info.artLength = static_cast<uint32_t>(size - kHeader - keys);
        artview::SAUCE_Settings(&info);
        artview::ANSI_Reader(kFileName, info);
    } catch (const fuzz::ProgramEnded&) {
    }
    return 0;
}
