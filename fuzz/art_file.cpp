// An art file as the browser meets it: its SAUCE record read, its lines estimated for the
// tagger, and the file played to the screen by the direct player (the key it waits for at
// the end is the fuzz machine's Enter).
#include <cstddef>
#include <cstdint>

#include "artview/sauce.h"
#include "artview/tagsmith.h"
#include "artview/viewers.h"
#include "fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    fuzz::WriteFile("ART.ANS", data, size);
    try {
        artview::SAUCEREC sauce{};
        artview::GetSAUCE("ART.ANS", &sauce);
        artview::ANSI_LineCount("ART.ANS");
        artview::ANSI_Viewer("ART.ANS", sauce);
    } catch (const fuzz::ProgramEnded&) {
    }
    return 0;
}
