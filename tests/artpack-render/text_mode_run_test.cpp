// The text mode a record asks for, in the renderer's pictures: 8-dot characters, the 8x8
// font of 50 and 43 lines, the EGA's 8x14, the stretch of a legacy aspect, fonts of other
// machines drawn in the VGA's own with a line about it, and a record of DataType 0 that
// tells nothing.
#include <string>

#include "tests/artpack-render/render_fixture.h"

namespace {

using render_test::Record;
using render_test::RenderRun;
namespace fs = std::filesystem;

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

// A white upper half block, then a white full block and a blank: the glyph's lines tell the
// font, the dot after the full block tells the letter spacing (a 9-dot cell repeats the
// block's last column there, an 8-dot one has the blank's first dot).
const std::string kProbe = "\x1b[1;37m\xdf\xdb ";

TEST_F(RenderRun, TextArtInTheModeItsRecordAsksFor) {
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        int width, height;
        int half_lines;        // lines the upper half block covers: 7 in 8x16 and 8x14, 4 in 8x8
        uint32_t after_block;  // the dot after the full block
        bool noted;            // a line on standard error about the font
    };
    const auto ansi = [](int lines, int flags, const std::string& font) {
        return kProbe + '\x1a' + Record(1, 1, 80, lines, flags, 12, font);
    };
    const Case cases[] = {
        {"nothing said: 9 x 16", "vga.ans", ansi(25, 0, ""), 720, 400, 7, kWhite, false},
        {"8-dot letter spacing: 640 dots for 80 columns", "eight.ans", ansi(25, 0x02, "IBM VGA"),
         640, 400, 7, kBlack, false},
        {"9-dot letter spacing", "nine.ans", ansi(25, 0x04, "IBM VGA 437"), 720, 400, 7, kWhite,
         false},
        {"IBM VGA50: 8 x 8 cells", "vga50.ans", ansi(50, 0, "IBM VGA50"), 720, 400, 4, kWhite,
         false},
        {"IBM EGA43: 8 x 8 cells", "ega43.ans", ansi(43, 0, "IBM EGA43"), 720, 344, 4, kWhite,
         false},
        {"IBM EGA: 8 x 14 cells", "ega.ans", ansi(25, 0, "IBM EGA"), 720, 350, 7, kWhite, false},
        {"legacy aspect: the 4:3 of a VGA screen", "legacy.ans", ansi(25, 0x0C, ""), 720, 540, 0,
         kWhite, false},
        {"legacy aspect in 8 dots: still 4:3", "legacy8.ans", ansi(25, 0x0A, ""), 640, 480, 0,
         kBlack, false},
        {"a font of another machine: the VGA's 8x16 and a line", "amiga.ans",
         ansi(25, 0, "Amiga Topaz 2+"), 720, 400, 7, kWhite, true},
        {"binary text in 8 x 8 cells", "vga50.bin",
         std::string("\xdf\x0f\xdb\x0f\x20\x0f", 6) + std::string(154, '\0') + '\x1a' +
             Record(5, 40, 0, 0, 0x02, 160, "IBM VGA50"),
         640, 8, 4, kBlack, false},
    };
    const auto run = RenderAll(cases);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pc::Frame frame = Rendered(c.file);
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.height, c.height);
        if (frame.width != c.width || frame.height != c.height) continue;
        if (c.half_lines > 0) {
            EXPECT_EQ(frame.at(3, c.half_lines - 1), kWhite) << "the half block's last line";
            EXPECT_EQ(frame.at(3, c.half_lines), kBlack) << "the line below the half block";
        }
        const int dots = c.width / 80;
        EXPECT_EQ(frame.at(dots + 8, 0), c.after_block);
        const std::string note = std::string(c.file) + ": its font";
        EXPECT_EQ(run.err.find(note) != std::string::npos, c.noted) << run.err;
    }
}

// The rows of a legacy picture repeated evenly: 400 lines to 540, so every fourth line of
// the cell shows twice and nothing is left out.
TEST_F(RenderRun, ALegacyPictureStretchesEveryRowInOrder) {
    std::string art;
    for (int row = 1; row <= 25; ++row)
        art +=
            "\x1b[" + std::to_string(row) + ";1H\x1b[" + std::to_string(row % 2 ? 47 : 40) + "m ";
    Write("rows.ans", art + '\x1a' + Record(1, 1, 80, 25, 0x0C, static_cast<int>(art.size())));
    ASSERT_EQ(Render({"-o", "rows.png", "rows.ans"}).status, 0);
    const pc::Frame frame = Png(dir_ / "rows.png");
    ASSERT_EQ(frame.height, 540);
    for (int y = 0; y < 540; ++y) {
        const int row = y * 400 / 540 / 16;
        ASSERT_EQ(frame.at(1, y), row % 2 == 0 ? 0xAAAAAAu : kBlack) << "line " << y;
    }
}

TEST_F(RenderRun, ARecordOfNoTypeIsDrawnAsItsNameSays) {
    const std::string bin_row(160 * 2, '\x1f');  // 160 cells of blue on blue
    Write("none.bin", bin_row + bin_row + '\x1a' + Record(0, 0, 0, 0, 0, 640));
    Write("none.ans", "\x1b[44mX\r\n\x1b[30;1HY" + std::string(1, '\x1a') +
                          Record(0, 0, 200, 10, 0x02, 0, "IBM VGA50"));
    const auto run = Render({"-o", "out", "none.bin", "none.ans"});
    EXPECT_EQ(run.status, 0) << run.err;
    const pc::Frame bin = Png(dir_ / "out" / "none.bin.png");
    EXPECT_EQ(bin.width, 160 * 9) << "binary text of 160 columns";
    EXPECT_EQ(bin.height, 2 * 16);
    const pc::Frame ansi = Png(dir_ / "out" / "none.ans.png");
    EXPECT_EQ(ansi.width, 80 * 9) << "80 columns in 9 dots: the record's settings are not used";
    EXPECT_EQ(ansi.height, 30 * 16) << "as long as the art";
}

}  // namespace
