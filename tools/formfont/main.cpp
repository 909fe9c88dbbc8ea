// formfont: makes the form's screen font file from the VGA's 8x16 font of a VGA BIOS image.
//
//   formfont IMAGE OUTPUT.DAT
//
// The output is the 4096-byte glyph table the form loads: 256 glyphs of 16 bytes.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/machine/quoted_name.h"
#include "screenfont.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: formfont IMAGE OUTPUT.DAT\n");
        return 2;
    }
    vgarom::RomFont rom;
    screenfont::Font font;
    std::string error;
    if (!vgarom::read_rom_font(argv[1], screenfont::kHeight, rom, error) ||
        !screenfont::from_rom(rom, &font, &error)) {
        std::fprintf(stderr, "formfont: %s\n", error.c_str());
        return 1;
    }
    const screenfont::Font out = screenfont::embolden(font);
    std::ofstream dat(argv[2], std::ios::binary | std::ios::trunc);
    dat.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    dat.close();
    if (!dat) {
        std::fprintf(stderr, "formfont: cannot write %s\n", pc::quoted_name(argv[2]).c_str());
        return 1;
    }
    return 0;
}
