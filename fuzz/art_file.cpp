// An art file as the browser meets it: its SAUCE record and comment block read, its lines
// counted for the tagger, and the file played to the screen by the direct player in the
// text mode its record asks for (the key it waits for at the end is the fuzz machine's
// Enter).
#include <cstddef>
#include <cstdint>

#include "artview/linecount.h"
#include "artview/sauce.h"
#include "artview/viewers.h"
#include "fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    fuzz::WriteFile("ART.ANS", data, size);
    try {
        artview::SAUCEINFO_T sauce;
        artview::ReadSAUCE("ART.ANS", &sauce);
        static char comments[artview::kMostComments][artview::kCommentLineBytes];
        artview::ReadSAUCEComments("ART.ANS", sauce, comments, artview::kMostComments);
        artview::ANSI_LineCount("ART.ANS", artview::ANSI_Columns(sauce.rec));
        artview::ANSI_Viewer("ART.ANS", sauce);
    } catch (const fuzz::ProgramEnded&) {
    }
    return 0;
}
