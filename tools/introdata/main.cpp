// introdata: the music intro's picture and end text, from their sources in data/songintro,
// as a C++ source for the program.
//
//   introdata PICTURE.txt ENDTEXT.txt OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "introdata.h"
#include "platform/machine/quoted_name.h"

namespace {

// Turns two source texts into one C++ source: each is read whole and parsed into bytes, then the
// two results are written together. Both parses finish before the output is opened, so a bad
// source leaves an existing output as it was. Read, parse and write failures end in one helper
// that prints the path with the reason and gives exit code 1; wrong usage gives 2.
bool read_file(const char* path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return !in.bad();
}

int fail(const char* path, const std::string& why) {
    std::fprintf(stderr, "introdata: %s: %s\n", pc::quoted_name(path).c_str(), why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: introdata PICTURE.txt ENDTEXT.txt OUTPUT.cpp\n");
        return 2;
    }
    std::string picture, end_text, error;
    if (!read_file(argv[1], &picture)) return fail(argv[1], "cannot be read");
    if (!read_file(argv[2], &end_text)) return fail(argv[2], "cannot be read");
    std::vector<uint8_t> image, text;
    if (!introdata::read_picture(picture, &image, &error)) return fail(argv[1], error);
    if (!introdata::read_end_text(end_text, &text, &error)) return fail(argv[2], error);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << introdata::cpp_source(image, text);
    // Closing flushes the buffered text, so a disk that fills up shows in the stream state tested
    // next.
    out.close();
    if (!out) return fail(argv[3], "cannot be written");
    return 0;
}
