// mkfont: makes the form's screen font file from a console font.
//
//   mkfont INPUT.psf[.gz] OUTPUT.DAT
//
// The output is the 4096-byte glyph table the form loads: 256 glyphs of 16 bytes.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "screenfont.h"

namespace {

bool read_inflated(const char* path, std::string* bytes) {
    gzFile in = gzopen(path, "rb");  // reads plain files unchanged as well
    if (!in) return false;
    char chunk[8192];
    int got;
    while ((got = gzread(in, chunk, sizeof chunk)) > 0)
        bytes->append(chunk, static_cast<size_t>(got));
    bool ok = got == 0;
    return gzclose(in) == Z_OK && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkfont INPUT.psf[.gz] OUTPUT.DAT\n");
        return 2;
    }
    std::string file;
    if (!read_inflated(argv[1], &file)) {
        std::fprintf(stderr, "mkfont: cannot read %s\n", argv[1]);
        return 1;
    }
    screenfont::Font font;
    std::string error;
    if (!screenfont::parse_psf(file, &font, &error)) {
        std::fprintf(stderr, "mkfont: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const screenfont::Font out = screenfont::embolden(font);
    std::ofstream dat(argv[2], std::ios::binary | std::ios::trunc);
    dat.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    dat.close();
    if (!dat) {
        std::fprintf(stderr, "mkfont: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
