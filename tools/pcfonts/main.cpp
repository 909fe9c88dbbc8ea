// pcfonts: the machine's three code page 437 fonts (8x16, 8x14, 8x8), taken from the font
// tables of a VGA BIOS image and written as C++ data.
//
//   pcfonts IMAGE OUT.cpp
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/machine/quoted_name.h"
#include "platform/machine/temp_file.h"
#include "rom_fonts.h"

namespace pcfonts {
namespace {

// Looks up all the fonts before it opens any output, so an unusable image ends the run with the
// output path untouched. The C++ text goes to a temporary file, which takes the output's name by a
// rename as the last step. Status 2 means wrong usage, 1 a failure to read, find or write.
struct Output {
    const char* name;
    int height;
};

// The fonts of platform/machine/fonts.h, in the order they are written.
constexpr Output kOutputs[] = {{"kFont8x16", 16}, {"kFont8x14", 14}, {"kFont8x8", 8}};

// Glyphs follow one another without gaps, so row r of character c is byte c * height + r: in the
// 8x16 font, row 2 of character 41h is byte 65 * 16 + 2 = 1042.
bool write_font(FILE* out, const char* name, const vgarom::RomFont& font) {
    std::fprintf(out, "\nconst uint8_t %s[256 * %d] = {\n", name, font.height);
    for (int c = 0; c < vgarom::kGlyphs; ++c) {
        std::fprintf(out, "   ");
        for (int r = 0; r < font.height; ++r) std::fprintf(out, " 0x%02X,", font.glyph(c)[r]);
        std::fprintf(out, "  // %02X\n", c);
    }
    return std::fprintf(out, "};\n") > 0;
}

int run(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pcfonts IMAGE OUT.cpp\n");
        return 2;
    }
    std::vector<uint8_t> image;
    std::string error;
    if (!vgarom::read_image(argv[1], image, error)) {
        std::fprintf(stderr, "pcfonts: %s\n", error.c_str());
        return 1;
    }
    vgarom::RomFont fonts[std::size(kOutputs)];
    for (size_t i = 0; i < std::size(kOutputs); ++i) {
        if (!vgarom::find_font(image, kOutputs[i].height, fonts[i], error)) {
            std::fprintf(stderr, "pcfonts: %s: %s\n", pc::quoted_name(argv[1]).c_str(),
                         error.c_str());
            return 1;
        }
    }

    const std::string path = argv[2];
    std::string temporary;
    const int fd = pc::open_temp_file(path, &temporary);
    FILE* out = fd < 0 ? nullptr : fdopen(fd, "w");
    if (!out) {
        // A valid descriptor here means that fdopen failed and took no ownership, so it is still
        // ours to close and its file ours to remove.
        if (fd >= 0) {
            close(fd);
            pc::remove_temp_file(temporary);
        }
        std::fprintf(stderr, "pcfonts: cannot write %s\n", pc::quoted_name(path).c_str());
        return 1;
    }
    std::fprintf(out,
                 "// The code page 437 fonts, taken by pcfonts from the VGA BIOS image at "
                 "build time.\n#include \"platform/machine/fonts.h\"\n\nnamespace pc {\n");
    bool ok = true;
    for (size_t i = 0; i < std::size(kOutputs); ++i)
        ok = ok && write_font(out, kOutputs[i].name, fonts[i]);
    ok = ok && std::fprintf(out, "\n}  // namespace pc\n") > 0;
    // fclose stands first so that it runs even after a failed write. It also flushes the buffered
    // text, so its own failure counts too.
    ok = (std::fclose(out) == 0) && ok;
    if (!ok) pc::remove_temp_file(temporary);
    // After a failure the temporary file is already gone, and the short circuit skips the rename.
    if (!ok || pc::rename_temp_file(temporary, path) != 0) {
        std::fprintf(stderr, "pcfonts: cannot write %s\n", pc::quoted_name(path).c_str());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace pcfonts

int main(int argc, char** argv) {
    return pcfonts::run(argc, argv);
}
