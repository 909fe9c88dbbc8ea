// TagSmith's append on a file whose append fails part-way: the first byte chooses the
// fault (0 to 128: writes fail after that many bytes of the 129 of mark and record, with a
// full disk or, for odd counts, a file grown past its size limit; 129 to 191: the append
// cannot be flushed to the disk; above: none), the second how many of the bytes after it
// are the keys typed into the form; the rest is the file. Once the typed keys run out the
// form is answered with "0" and Enter in turn, which ends every question. A record that is
// not written in full must leave the file byte for byte as it was; one that is written
// must be the mark and a record of the file's length after the file's own bytes.
#include "artview/tagsmith.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "artview/sauce.h"
#include "fuzz_machine.h"
#include "platform/dos/host.h"
#include "platform/keyboard.h"

namespace {

constexpr size_t kHeader = 2;
constexpr int kTailBytes = 1 + artview::kSauceBytes;
constexpr int kLastSyncFault = 191;
constexpr uint8_t kGreyKeyPrefix = 0xE0;
constexpr uint16_t kGreyUp = 0x48E0;
constexpr const char* kFileName = "ART.ANS";

// A typed byte as the key that gives it: Esc, Enter and Backspace as their keys, 0 as a
// cursor key, 0xE0 as a grey cursor key, anything else as its character.
uint16_t TypedKey(uint8_t c) {
    switch (c) {
        case pc::kCharEsc:
            return pc::kKeyEsc;
        case pc::kCharEnter:
            return pc::kKeyEnter;
        case pc::kCharBackspace:
            return pc::kKeyBackspace;
        case 0:
            return pc::kKeyUp;
        case kGreyKeyPrefix:
            return kGreyUp;
        default:
            return c;
    }
}

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) return 0;
    const int fault = data[0];
    const size_t typed = std::min<size_t>(data[1], size - kHeader);
    std::vector<uint16_t> keys;
    for (size_t i = 0; i < typed; ++i) keys.push_back(TypedKey(data[kHeader + i]));
    const std::vector<uint8_t> art(data + kHeader + typed, data + size);

    fuzz::StartMachine();
    fuzz::SetIdleKeys({'0', pc::kKeyEnter});
    fuzz::QueueKeys(keys);
    fuzz::WriteFile(kFileName, art.data(), art.size());
    if (fault < kTailBytes)
        pc::dos_host::inject_write_fault(fault, fault % 2 ? EFBIG : ENOSPC);
    else if (fault <= kLastSyncFault)
        pc::dos_host::inject_sync_fault(ENOSPC);
    int outcome = artview::kTagNotOpened;
    try {
        outcome = artview::TagSmith(kFileName);
    } catch (const fuzz::ProgramEnded&) {
    }
    pc::dos_host::inject_write_fault(-1, 0);
    pc::dos_host::inject_sync_fault(0);

    const std::vector<uint8_t> after = fuzz::ReadFile(kFileName);
    if (outcome != artview::kTagWritten || fault <= kLastSyncFault) {
        Check(after == art);
        return 0;
    }
    Check(after.size() == art.size() + kTailBytes);
    Check(std::equal(art.begin(), art.end(), after.begin()));
    Check(after[art.size()] == artview::kEndOfFileMark);
    artview::SAUCEREC sauce;
    std::memcpy(&sauce, after.data() + art.size() + 1, sizeof sauce);
    Check(std::memcmp(sauce.ID, "SAUCE00", 7) == 0);
    Check(sauce.FileSize == static_cast<int32_t>(art.size()));
    return 0;
}
