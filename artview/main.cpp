// artview: the pack's art browser and viewer.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "artview/artview.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    // "artview DIR" starts in the host folder DIR: the PC takes its current drive and
    // directory from the working directory it starts in.
    if (argc > 1 && chdir(argv[1]) != 0) {
        std::fprintf(stderr, "artview: %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    pc::run_program("artview", argc, argv, artview::ArtviewMain);
}
