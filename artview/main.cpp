// artview: the pack's art browser and viewer. "artview DIR" starts in the host folder DIR.
#include "artview/artview.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    if (argc > 1) pc::run_program_in("artview", argv[1], argc, argv, artview::ArtviewMain);
    pc::run_program("artview", argc, argv, artview::ArtviewMain);
}
