// ansiscreen: converts an ANSI art file to an 80x25 screen image, written either as a C++
// source with the 4000 bytes as a static table or as the raw image.
//
//   ansiscreen [--namespace NS] INPUT.ANS OUTPUT.cpp SYMBOL
//   ansiscreen --bin INPUT.ANS OUTPUT.BIN
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ansiscreen.h"
#include "platform/machine/quoted_name.h"

namespace {

// Returns the status as well as printing, so main can leave with `return usage()`; 2 keeps a wrong
// command line apart from the 1 for a file that can't be read or written.
int usage() {
    std::fprintf(stderr,
                 "usage: ansiscreen [--namespace NS] INPUT OUTPUT.cpp SYMBOL\n"
                 "       ansiscreen --bin INPUT OUTPUT.BIN\n");
    return 2;
}

bool read_file(const std::string& path, std::string* bytes) {
    // Binary mode hands over the bytes unchanged; render() drops the CRs and stops at the
    // end-of-file mark itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *bytes = all.str();
    // An empty file counts as read: inserting no characters marks `all` as failed, not `in`, and
    // the art is then an empty string.
    return !in.bad();
}

bool write_file(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the last buffered bytes, so a full disk shows in the test below. A failed
    // open is caught there too, since it leaves the stream failed through the write.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    bool binary = false;
    std::string name_space;
    std::vector<std::string> args;
    // Options may stand anywhere among the names. A final --namespace without a value falls
    // through to the '-' case and gets the usage text.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bin") == 0)
            binary = true;
        else if (std::strcmp(argv[i], "--namespace") == 0 && i + 1 < argc)
            name_space = argv[++i];
        else if (argv[i][0] == '-')
            return usage();
        else
            args.emplace_back(argv[i]);
    }
    // INPUT and OUTPUT with --bin, plus SYMBOL without it. A namespace given with --bin is
    // accepted but has no effect.
    if (args.size() != (binary ? 2u : 3u)) return usage();

    std::string art;
    if (!read_file(args[0], &art)) {
        std::fprintf(stderr, "ansiscreen: cannot read %s\n", pc::quoted_name(args[0]).c_str());
        return 1;
    }
    ansiscreen::Image image = ansiscreen::render(art);
    bool written;
    if (binary) {
        written = write_file(args[1], image.data(), image.size());
    } else {
        std::string source = ansiscreen::cpp_source(image, args[2], name_space, args[0]);
        written = write_file(args[1], source.data(), source.size());
    }
    if (!written) {
        std::fprintf(stderr, "ansiscreen: cannot write %s\n", pc::quoted_name(args[1]).c_str());
        return 1;
    }
    return 0;
}
