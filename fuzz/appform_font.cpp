// The form's screen font KOLTAPP.DAT: the input is the file, loaded and handed to the
// video BIOS as the form does at its start.
#include <cstddef>
#include <cstdint>

#include "appform/screen_font.h"
#include "fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    fuzz::WriteFile(appform::kFontFileName, data, size);
    try {
        appform::LoadScreenFont(appform::kFontFileName, 0, appform::kGlyphCount,
                                appform::kGlyphBytes, appform::ScreenFont);
        appform::SetScreenFont(appform::kGlyphBytes, 0, 0, appform::kGlyphCount,
                               appform::ScreenFont);
    } catch (const fuzz::ProgramEnded&) {
    }
    return 0;
}
