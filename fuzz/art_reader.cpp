// The scroller on a file of a format the loader table reads: the first byte picks the
// format, the second how many of the bytes after it are keys moving the view (at most 15),
// the rest is the file, read as the browser reads it (its record, if it has one) and shown
// in its own font and colours until Esc, then the browser's screen put back.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "artview/art_formats.h"
#include "artview/viewers.h"
#include "fuzz_machine.h"
#include "view_keys.h"

namespace {

constexpr size_t kHeader = 2;
constexpr uint8_t kKeyCountBits = 0x0F;
// The formats with a loader, and a name of each.
constexpr struct {
    int kind;
    const char* name;
} kFormats[] = {
    {artview::kKindXBin, "ART.XB"},     {artview::kKindArtWorx, "ART.ADF"},
    {artview::kKindIceDraw, "ART.IDF"}, {artview::kKindPcBoard, "ART.PCB"},
    {artview::kKindTundra, "ART.TND"},  {artview::kKindText, "ART.TXT"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) return 0;
    const auto& format = kFormats[data[0] % std::size(kFormats)];
    const size_t keys = std::min<size_t>(data[1] & kKeyCountBits, size - kHeader);
    fuzz::StartMachine();
    fuzz::SetIdleKeys({pc::kKeyEsc, pc::kKeyEnter});
    fuzz::QueueKeys(fuzz::ViewKeys(data + kHeader, keys));
    fuzz::WriteFile(format.name, data + kHeader + keys, size - kHeader - keys);
    try {
        artview::SAUCEINFO_T sauce;
        artview::ReadSAUCE(format.name, &sauce);
        artview::ART_Reader(format.name, sauce, format.kind);
    } catch (const fuzz::ProgramEnded&) {
    }
    return 0;
}
