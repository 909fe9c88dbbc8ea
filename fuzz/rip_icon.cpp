// An icon file of any content drawn by the icon command: the first bytes give the
// command's place, put mode and clipboard flag as RIP digits, the rest is the file. The
// clipboard is then put back and a region copied over it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_machine.h"
#include "platform/bgi/graphics.h"
#include "ripview/commands.h"

using namespace ripview;

namespace bgi = pc::bgi;

namespace {

constexpr size_t kParameterBytes = 7;  // x, y, mode: two digits each; the clipboard flag

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    if (size < kParameterBytes) return 0;
    const std::string digits(reinterpret_cast<const char*>(data), kParameterBytes);
    fuzz::WriteFile("FUZZ.ICN", data + kParameterBytes, size - kParameterBytes);
    try {
        EmptyClipboard();
        bgi::register_driver(bgi::ScreenDriver::kEgaVga);
        bgi::open_graphics(bgi::kEga, bgi::kEga640x350);
        ExecuteCommand("1I" + digits + "00FUZZ.ICN");
        ExecuteCommand("1P" + digits.substr(0, 6) + "0");
        ExecuteCommand("1G" + digits.substr(0, 4) + "0A0A00" + digits.substr(2, 2));
    } catch (const fuzz::ProgramEnded&) {
    }
    return 0;
}
