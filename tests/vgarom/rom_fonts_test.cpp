// Finding the font tables in a VGA BIOS image: in images made here, and in the package's.
#include "rom_fonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

// ☺ and ☻ as a VGA's tables hold them.
const std::map<int, std::vector<std::vector<uint8_t>>> kFaces = {
    {8,
     {{0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E},
      {0x7E, 0xFF, 0xDB, 0xFF, 0xC3, 0xE7, 0xFF, 0x7E}}},
    {14,
     {{0, 0, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD, 0x99, 0x81, 0x7E, 0, 0, 0},
      {0, 0, 0x7E, 0xFF, 0xDB, 0xFF, 0xFF, 0xC3, 0xE7, 0xFF, 0x7E, 0, 0, 0}}},
    {16,
     {{0, 0, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD, 0x99, 0x81, 0x81, 0x7E, 0, 0, 0, 0},
      {0, 0, 0x7E, 0xFF, 0xDB, 0xFF, 0xFF, 0xC3, 0xE7, 0xFF, 0xFF, 0x7E, 0, 0, 0, 0}}},
};

// A table of `height`-row glyphs: the blank, the faces, █ and │ as a VGA has them, every
// other glyph a pattern that `seed` varies.
std::vector<uint8_t> Table(int height, int seed) {
    // Glyph c fills `height` consecutive bytes, with row r at c * height + r: in a 14-row table,
    // row 13 of glyph 0xB3 is byte 179 * 14 + 13 = 2519 of 3584. A height other than 8, 14 or 16
    // makes kFaces.at throw.
    std::vector<uint8_t> t(256 * static_cast<size_t>(height));
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < height; ++r) {
            // The pattern is cut to eight bits, so raising the seed by one changes every pattern
            // row: glyph 3, row 0 is 94 with seed 1 and 95 with seed 2. The blank, the faces, the
            // block and the line ignore the seed.
            uint8_t& row = t[static_cast<size_t>(c * height + r)];
            if (c == 0x00)
                row = 0;
            else if (c == 0x01 || c == 0x02)
                row = kFaces.at(height)[c - 1][r];
            else if (c == 0xDB)
                row = 0xFF;
            else if (c == 0xB3)
                row = 0x18;
            else
                row = static_cast<uint8_t>(c * 31 + r * 7 + seed);
        }
    return t;
}

// `bytes` must not be `image` itself: inserting a vector's own range into it is undefined.
void Append(std::vector<uint8_t>& image, const std::vector<uint8_t>& bytes) {
    image.insert(image.end(), bytes.begin(), bytes.end());
}

// Code and data around the tables, as in a real image.
std::vector<uint8_t> Filler(size_t n) {
    std::vector<uint8_t> f(n);
    // Neighbouring bytes differ by 13 modulo 256, so filler never has two equal bytes in a row,
    // let alone the run of zero rows that opens a table.
    for (size_t i = 0; i < n; ++i) f[i] = static_cast<uint8_t>(i * 13 + 5);
    return f;
}

TEST(RomFonts, FindsEachTableWhereverItLies) {
    // 0x3F1 is 1009, one past a multiple of 8, 14 and 16, so a search stepping by whole glyphs
    // from the start would miss the 8-row table. The 14-row table follows directly at 3057, and
    // three filler bytes put the 16-row one at 6644.
    std::vector<uint8_t> image = Filler(0x3F1);
    Append(image, Table(8, 1));
    Append(image, Table(14, 2));
    Append(image, Filler(3));
    Append(image, Table(16, 3));
    Append(image, Filler(100));
    for (int height : vgarom::kHeights) {
        vgarom::RomFont font;
        std::string error;
        ASSERT_TRUE(vgarom::find_font(image, height, font, error)) << height << ": " << error;
        EXPECT_EQ(font.height, height);
        // Each table has its own seed, so comparing all the rows also catches a result read from
        // the wrong place.
        EXPECT_EQ(font.rows, Table(height, height == 8 ? 1 : height == 14 ? 2 : 3)) << height;
    }
}

TEST(RomFonts, RefusesImagesWithoutTheTable) {
    const std::vector<uint8_t> sixteen = Table(16, 3);
    // 4095 bytes: only the last row of glyph 0xFF is missing, so the faces and the line are all
    // still in place.
    std::vector<uint8_t> cut(sixteen.begin(), sixteen.end() - 1);
    std::vector<uint8_t> differing = Filler(7);
    // Both tables have correct faces and lines and differ only in their seeded patterns, so
    // nothing tells which one is meant.
    Append(differing, Table(8, 1));
    Append(differing, Table(8, 2));
    std::vector<uint8_t> broken_face = Table(8, 1);
    // Row 3 of glyph 1 goes from 0x81 to 0x91, a single extra dot.
    broken_face[8 + 3] ^= 0x10;
    std::vector<uint8_t> no_line = Table(14, 1);
    // The last row of glyph 0xB3 goes from 0x18 to 0x10, losing one of its two dots.
    no_line[0xB3 * 14 + 13] = 0x10;
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
        int height;
        const char* says;
    };
    const Case cases[] = {
        {"an empty image", {}, 8, "no 8x8 font table"},
        {"only the 8x16 table, asked for 8x14", sixteen, 14, "no 8x14 font table"},
        {"a table cut short by one byte", cut, 16, "no 8x16 font table"},
        {"a face with a wrong dot", broken_face, 8, "no 8x8 font table"},
        {"a vertical line with a gap", no_line, 14, "no 8x14 font table"},
        {"two tables that differ", differing, 8, "two different 8x8 font tables"},
        {"a height no VGA font has", sixteen, 9, "no VGA font is 9 rows high"},
    };
    for (const Case& c : cases) {
        vgarom::RomFont font;
        std::string error;
        EXPECT_FALSE(vgarom::find_font(c.image, c.height, font, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(RomFonts, TwoEqualCopiesOfATableAreOne) {
    // The copies lie at 0 and 2053 with the same seed, so they match byte for byte; with seeds 1
    // and 2 such a pair is refused above.
    std::vector<uint8_t> image = Table(8, 4);
    Append(image, Filler(5));
    Append(image, Table(8, 4));
    vgarom::RomFont font;
    std::string error;
    ASSERT_TRUE(vgarom::find_font(image, 8, font, error)) << error;
    EXPECT_EQ(font.rows, Table(8, 4));
}

TEST(RomFonts, ReadingNamesTheFileThatCannotBeUsed) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vgarom-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string missing = (dir / "missing.bin").string();
    const std::string large = (dir / "large.bin").string();
    const std::string plain = (dir / "plain.bin").string();
    // One byte over the limit is the smallest size that must be refused. The temporary stream
    // closes at the end of the statement, so the file is complete before it is read.
    std::ofstream(large, std::ios::binary) << std::string(vgarom::kMaxImageBytes + 1, 'x');
    // 4096 bytes is exactly the size of an 8x16 table, so the refusal must come from the contents
    // and not the length.
    std::ofstream(plain, std::ios::binary) << std::string(4096, '\0');
    struct Case {
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {missing, "cannot open " + missing},
        {large, large + ": larger than a VGA BIOS image"},
        {plain, plain + ": no 8x16 font table"},
    };
    for (const Case& c : cases) {
        vgarom::RomFont font;
        std::string error;
        EXPECT_FALSE(vgarom::read_rom_font(c.path, 16, font, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The first and last places of the path agree only if it occurs once; the check before has
        // already ruled out that it is absent.
        EXPECT_EQ(error.find(c.path), error.rfind(c.path)) << "named once: " << error;
    }
    std::filesystem::remove_all(dir);
}

// The font tools refuse an image without the tables they need, say why, and write nothing.
TEST(RomFonts, TheToolsRefuseAnImageWithoutTheirTable) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vgarom-tools-" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id could hold an output file and spoil
    // the check that none was written.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    // The 8-row and 16-row tables are both present, so the tool must refuse for the one missing
    // height.
    std::vector<uint8_t> no_eight_by_fourteen = Filler(16);
    Append(no_eight_by_fourteen, Table(8, 1));
    Append(no_eight_by_fourteen, Table(16, 1));
    const std::string without_14 = write("no14.bin", no_eight_by_fourteen);
    const std::string without_16 = write("no16.bin", Table(8, 1));
    struct Case {
        const char* tool;
        std::string image;
        const char* output;
        std::string says;
    };
    const Case cases[] = {
        {PCFONTS, without_14, "fonts.cpp", "pcfonts: " + without_14 + ": no 8x14 font table"},
        {FORMFONT, without_16, "KOLTAPP.DAT", "formfont: " + without_16 + ": no 8x16 font table"},
    };
    for (const Case& c : cases) {
        test_support::RunOptions run;
        run.program = c.tool;
        run.dir = dir;
        run.args = {c.image, (dir / c.output).string()};
        const test_support::RunResult r = test_support::run_program(run);
        EXPECT_EQ(r.status, 1) << c.tool;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / c.output)) << c.output;
    }
    std::filesystem::remove_all(dir);
}

TEST(RomFonts, ThePackagesImageHoldsAllThree) {
    if (!std::filesystem::exists(VGA_BIOS)) GTEST_SKIP() << "no VGA BIOS image at " VGA_BIOS;
    for (int height : vgarom::kHeights) {
        vgarom::RomFont font;
        std::string error;
        ASSERT_TRUE(vgarom::read_rom_font(VGA_BIOS, height, font, error)) << error;
        // The image's glyphs are not known here, so only the size is checked: 2048, 3584 or 4096
        // bytes.
        EXPECT_EQ(font.rows.size(), 256u * height);
    }
}

}  // namespace
