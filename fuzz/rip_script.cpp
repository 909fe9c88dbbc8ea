// The RIP script reader and the drawing commands: the input is a picture file, played as
// the viewer plays it once the graphics screen is open: read character by character, its
// text written to the graphics screen and every command carried out. The key wait after
// the picture is left out. Two icons lie in the working directory for the icon command: a
// whole one and one cut short.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_machine.h"
#include "platform/bgi/graphics.h"
#include "platform/dos.h"
#include "ripview/commands.h"
#include "ripview/reader.h"

using namespace ripview;

namespace bgi = pc::bgi;

namespace {

constexpr int kFonts[] = {
    bgi::kTriplexFont,       bgi::kSmallFont,   bgi::kSansSerifFont,
    bgi::kGothicFont,        bgi::kScriptFont,  bgi::kSimplexFont,
    bgi::kTriplexScriptFont, bgi::kComplexFont, bgi::kEuropeanFont,
};

// An icon 16 x 2 in colour 9, and the same header with one row missing.
const uint8_t kWholeIcon[] = {15,   0,    1,    0, 0xFF, 0xFF, 0, 0,    0,    0, 0xFF,
                              0xFF, 0xFF, 0xFF, 0, 0,    0,    0, 0xFF, 0xFF, 0, 0};
const uint8_t kShortIcon[] = {15, 0, 1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartMachine();
    fuzz::WriteFile("ICON.ICN", kWholeIcon, sizeof kWholeIcon);
    fuzz::WriteFile("SHORT.ICN", kShortIcon, sizeof kShortIcon);
    bgi::register_driver(bgi::ScreenDriver::kEgaVga);
    for (int font : kFonts) bgi::register_font(font);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    try {
        EmptyClipboard();
        PixelColour = 0;
        bgi::open_graphics(bgi::kEga, bgi::kEga640x350);
        bgi::clear_device();
        ResetReader();
        fuzz::WriteFile("FUZZ.RIP", data, size);
        if (TextOpen(PictureFile, "FUZZ.RIP") != pc::kDosOk) __builtin_trap();
        PlayRipFile();
    } catch (const fuzz::ProgramEnded&) {
        TextClose(PictureFile);
    }
    return 0;
}
