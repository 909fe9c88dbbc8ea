// The pack's screen font: all 256 glyphs, heavier letters, the art glyphs untouched.
#include "screenfont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A glyph is one byte a row, kHeight rows, with the glyphs in code order: at 16 rows 'A', code 65,
// starts at byte 1040.
const uint8_t* Glyph(const std::string& font, int c) {
    return reinterpret_cast<const uint8_t*>(font.data()) + c * screenfont::kHeight;
}

TEST(ScreenFont, HeavierLettersSameArtGlyphs) {
    // The comparison needs a BIOS image that may not be on the machine, so its absence skips the
    // test instead of failing it.
    if (!std::filesystem::exists(VGA_BIOS)) GTEST_SKIP() << "no VGA BIOS image at " VGA_BIOS;
    std::ifstream in(PACK_FONT, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string pack = bytes.str();
    ASSERT_EQ(pack.size(), 4096u);

    vgarom::RomFont rom;
    std::string error;
    ASSERT_TRUE(vgarom::read_rom_font(VGA_BIOS, screenfont::kHeight, rom, error)) << error;
    screenfont::Font vga;
    ASSERT_TRUE(screenfont::from_rom(rom, &vga, &error)) << error;
    const std::string base(reinterpret_cast<const char*>(vga.data()), vga.size());

    for (int c : {int('A'), int('g'), int('0'), int('-'), int('@'), int('|'), 0x82, 0xE1}) {
        const uint8_t* mine = Glyph(pack, c);
        const uint8_t* theirs = Glyph(base, c);
        int more = 0;
        for (int row = 0; row < screenfont::kHeight; ++row) {
            // Masking with the original must give the original back: 0x18 thickened to 0x1C
            // passes, 0x0C fails.
            EXPECT_EQ(mine[row] & theirs[row], theirs[row]) << c;  // every pixel kept
            more += __builtin_popcount(mine[row]) - __builtin_popcount(theirs[row]);
        }
        // An unchanged glyph would pass the row check too, so at least one added pixel is asked
        // for.
        EXPECT_GT(more, 0) << c;
    }
    // The strings are built with a length of 16, so blank rows, which are zero bytes, are compared
    // as well.
    for (int c : {0x01, 0xB0, 0xB3, 0xC4, 0xC5, 0xDB, 0xDC, 0xDF, 0xFA})
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(Glyph(pack, c)), 16),
                  std::string(reinterpret_cast<const char*>(Glyph(base, c)), 16))
            << c;
}

// Each font is wrong in one respect, the first a glyph short and the second two rows too low, so
// neither check can stand in for the other.
TEST(ScreenFont, RefusesFontsThatDoNotFit) {
    screenfont::Font font;
    std::string error;
    const vgarom::RomFont short_font{16, std::vector<uint8_t>(255 * 16)};
    EXPECT_FALSE(screenfont::from_rom(short_font, &font, &error));
    const vgarom::RomFont low_font{14, std::vector<uint8_t>(256 * 14)};
    EXPECT_FALSE(screenfont::from_rom(low_font, &font, &error));
}

}  // namespace
