// mkfont: makes the form's screen font file from a console font in code page 437 order.
//
//   mkfont INPUT.psf[.gz] OUTPUT.DAT
//
// The output is the 4096-byte glyph table the form loads: 256 glyphs of 16 bytes.
#include <cstdio>
#include <fstream>
#include <string>

#include "screenfont.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkfont INPUT.psf[.gz] OUTPUT.DAT\n");
        return 2;
    }
    mkfonts::PsfFont psf;
    screenfont::Font font;
    std::string error;
    if (!mkfonts::read_psf(argv[1], psf, error) || !screenfont::from_psf(psf, &font, &error)) {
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
