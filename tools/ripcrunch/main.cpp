// ripcrunch: an ANSI screen, or some of its rows, in the crunched screen form as a C++
// source.
//
//   ripcrunch [--rows FIRST LAST] [--namespace NS] INPUT.ANS OUTPUT.cpp SYMBOL
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ansiscreen.h"
#include "crunch.h"
#include "platform/machine/quoted_name.h"

namespace {

// Renders the ANSI input to a screen image, crunches the chosen rows and writes them as C++ text.
// Arguments are checked before a file is touched, and the output is truncated only after the input
// has been opened and crunched. Status 2 means wrong usage, 1 a file failure.
int usage() {
    std::fprintf(
        stderr,
        "usage: ripcrunch [--rows FIRST LAST] [--namespace NS] INPUT.ANS OUTPUT.cpp SYMBOL\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int first_row = 1, last_row = ripcrunch::kRows;
    std::string name_space;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // Without two values after it, --rows falls through to the dash test and ends in usage.
        if (std::strcmp(argv[i], "--rows") == 0 && i + 2 < argc) {
            first_row = std::atoi(argv[++i]);
            last_row = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--namespace") == 0 && i + 1 < argc) {
            name_space = argv[++i];
        } else if (argv[i][0] == '-') {
            return usage();
        } else {
            args.emplace_back(argv[i]);
        }
    }
    // atoi gives 0 for a word that is no number, which fails here as either bound: a last row of 0
    // is below any valid first row.
    if (args.size() != 3 || first_row < 1 || last_row > ripcrunch::kRows || first_row > last_row) {
        return usage();
    }

    std::ifstream in(args[0], std::ios::binary);
    std::ostringstream art;
    art << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "ripcrunch: cannot read %s\n", pc::quoted_name(args[0]).c_str());
        return 1;
    }
    ansiscreen::Image image = ansiscreen::render(art.str());
    std::vector<uint8_t> data = ripcrunch::crunch(image.data(), first_row, last_row);
    std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
    out << ripcrunch::cpp_source(data, args[2], name_space, args[0]);
    // Closing flushes the buffered text, so the test below also sees a failure of the last write.
    out.close();
    if (!out) {
        std::fprintf(stderr, "ripcrunch: cannot write %s\n", pc::quoted_name(args[1]).c_str());
        return 1;
    }
    return 0;
}
