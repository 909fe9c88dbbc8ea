// artview_probe: a small DOS program of the tests only (not in the pack) that drives the
// viewer's modules as the browser does, so they can be run headless from the outside:
//   artview_probe view FILE      FILE's record picks the viewer: binary text, ANSI, or the
//                                message for a RIP file or a type no viewer shows
//   artview_probe message TEXT   the message box
//   artview_probe error TEXT     the error box; the answer is the exit status
// As at the browser's start, the critical-error handler is installed and the cursor hidden.
// `view` writes "record 1" or "record 0" (ReadSAUCE's result) to standard error.
#include <cstdio>
#include <cstring>

#include "artview/critical.h"
#include "artview/message.h"
#include "artview/sauce.h"
#include "artview/viewers.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/program.h"

namespace {

using namespace artview;

constexpr int kUsage = 2;

void View(const char* filename) {
    SAUCEINFO_T sauce;
    const int found = ReadSAUCE(filename, &sauce);
    std::fprintf(stderr, "record %d\n", found);
    const SAUCEREC& rec = sauce.rec;
    if (rec.DataType == kDataBinaryText) {
        BIN_Reader(filename, sauce);
    } else if (rec.DataType == kDataCharacter && rec.FileType == kFileRip) {
        Message(kFileIsRip);
    } else if (rec.DataType == kDataCharacter || !found) {
        ANSI_Reader(filename, sauce);
    } else {
        Message(kCantDisplayFile);
    }
}

int ProbeMain(int argc, char** argv) {
    if (argc != 3) return kUsage;
    pc::set_critical_handler(handler);
    pc::hide_cursor();
    if (std::strcmp(argv[1], "view") == 0) {
        View(argv[2]);
        return 0;
    }
    if (std::strcmp(argv[1], "message") == 0) {
        Message(argv[2]);
        return 0;
    }
    if (std::strcmp(argv[1], "error") == 0) return error_win(argv[2]);
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    pc::run_program("artview_probe", argc, argv, ProbeMain);
}
