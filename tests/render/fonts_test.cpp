#include "platform/machine/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <string>

#include "rom_fonts.h"

namespace pc {
namespace {

struct Font {
    const char* name;
    const uint8_t* glyphs;
    int height;
    const uint8_t* glyph(int c) const { return glyphs + c * height; }
    int dots(int c) const {
        int n = 0;
        for (int r = 0; r < height; ++r) n += std::popcount(glyph(c)[r]);
        return n;
    }
    int full_rows(int c) const {
        int n = 0;
        for (int r = 0; r < height; ++r) n += glyph(c)[r] == 0xFF;
        return n;
    }
};

const Font kFonts[] = {{"8x16", kFont8x16, 16}, {"8x14", kFont8x14, 14}, {"8x8", kFont8x8, 8}};

TEST(Fonts, EveryCodeHasItsGlyph) {
    for (const Font& f : kFonts) {
        for (int c = 0; c < 256; ++c) {
            const bool blank = c == 0x00 || c == 0x20 || c == 0xFF;
            if (blank) {
                EXPECT_EQ(f.dots(c), 0) << f.name << " code " << std::hex << c;
            } else {
                EXPECT_GT(f.dots(c), 0) << f.name << " code " << std::hex << c;
            }
        }
        EXPECT_EQ(f.full_rows(0xDB), f.height) << f.name << ": full block";
        EXPECT_EQ(f.glyph(0xDC)[0], 0) << f.name << ": ▄";
        EXPECT_EQ(f.glyph(0xDC)[f.height - 1], 0xFF) << f.name << ": ▄";
        EXPECT_EQ(f.glyph(0xDF)[0], 0xFF) << f.name << ": ▀";
    }
}

// Box lines must join across cells: verticals run through every row, the double lines
// are double (not drawn single, as a font lacking them would), and the horizontal line
// sits on the same row in the single and double joints.
TEST(Fonts, BoxLinesJoinUp) {
    for (const Font& f : kFonts) {
        const uint8_t single = f.glyph(0xB3)[0];
        const uint8_t twin = f.glyph(0xBA)[0];
        EXPECT_NE(single, 0) << f.name;
        EXPECT_EQ(std::popcount(twin), 2 * std::popcount(single)) << f.name << ": ║";
        for (int r = 0; r < f.height; ++r) {
            EXPECT_EQ(f.glyph(0xB3)[r], single) << f.name << " │ row " << r;
            EXPECT_EQ(f.glyph(0xBA)[r], twin) << f.name << " ║ row " << r;
        }
        EXPECT_EQ(f.glyph(0xC5)[0], single) << f.name << " ┼ top";
        EXPECT_EQ(f.glyph(0xCE)[f.height - 1], twin) << f.name << " ╬ bottom";
        EXPECT_EQ(f.full_rows(0xC4), 1) << f.name << ": ─";
        EXPECT_EQ(f.full_rows(0xCD), 2) << f.name << ": ═";
        int line = 0;
        while (f.glyph(0xC4)[line] != 0xFF) ++line;
        EXPECT_EQ(f.glyph(0xC5)[line], 0xFF) << f.name << ": ┼";
        EXPECT_EQ(f.glyph(0xD8)[line], 0xFF) << f.name << ": ╪ lower stroke on the ─ row";
        EXPECT_EQ(f.glyph(0xCD)[line], 0xFF) << f.name << ": ═ lower stroke on the ─ row";
    }
}

// The compiled-in fonts are the VGA BIOS image's tables, read again here at test time.
TEST(Fonts, AreTheTablesOfTheVgaBiosImage) {
    if (!std::filesystem::exists(VGA_BIOS)) GTEST_SKIP() << "no VGA BIOS image at " VGA_BIOS;
    for (const Font& f : kFonts) {
        vgarom::RomFont rom;
        std::string error;
        ASSERT_TRUE(vgarom::read_rom_font(VGA_BIOS, f.height, rom, error)) << error;
        for (int c = 0; c < 256; ++c)
            EXPECT_EQ(0, std::memcmp(f.glyph(c), rom.glyph(c), f.height))
                << f.name << " code " << std::hex << c;
    }
}

TEST(Fonts, KnownGlyphs) {
    // 'A' of the VGA font: a peak on row 2 widening to the crossbar on row 7.
    const uint8_t vga_a[16] = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                               0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
    EXPECT_TRUE(std::equal(vga_a, vga_a + 16, kFont8x16 + 'A' * 16));
    for (const Font& f : kFonts) {
        EXPECT_GT(f.dots('A'), 10) << f.name;
        EXPECT_NE(0, std::memcmp(f.glyph('A'), f.glyph('B'), f.height)) << f.name;
    }
}

}  // namespace
}  // namespace pc
