// The fonts as the screen shows them: the test program puts every glyph on the text screen
// and on the EGA screen (by teletype and in the graphics interface's bitmap font), and each
// glyph of the snapshots is held against the VGA BIOS image's table, read here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "rom_fonts.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCodes = 256;
constexpr int kCellWidth = 9;  // text mode: 8 dots of the glyph and the 9th column
constexpr int kTextPerRow = 64;
constexpr int kTeletypeColumns = 80;
constexpr int kBitmapTop = 112;
constexpr int kBitmapPerRow = 64;
constexpr int kBitmapRowLines = 10;

bool TeletypeActsOn(int c) {
    return c == 7 || c == 8 || c == 10 || c == 13;
}
// Line-drawing codes repeat their 8th dot in the 9th column; all others leave it blank.
bool ExtendsToTheNinthColumn(int c) {
    return c >= 0xC0 && c <= 0xDF;
}

class FontSnapshots : public ::testing::Test {
   protected:
    void SetUp() override {
        if (!fs::exists(VGA_BIOS)) GTEST_SKIP() << "no VGA BIOS image at " VGA_BIOS;
        dir_ = fs::temp_directory_path() / ("fontcard-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        test_support::RunOptions run;
        run.program = FONTCARD;
        run.dir = dir_;
        run.keys = "snap text\nkey Space\nsnap ega\nkey Space\n";
        const test_support::RunResult r = test_support::run_program(run);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    void TearDown() override { fs::remove_all(dir_); }

    pc::Frame Snapshot(const std::string& name) {
        pc::Frame frame;
        EXPECT_TRUE(test_support::read_png(dir_ / "snaps" / (name + ".png"), &frame)) << name;
        return frame;
    }
    static vgarom::RomFont Table(int height) {
        vgarom::RomFont font;
        std::string error;
        EXPECT_TRUE(vgarom::read_rom_font(VGA_BIOS, height, font, error)) << error;
        return font;
    }

    fs::path dir_;
};

// Dots of the `width`-dot cell at `left`, `top` that are neither `fg` where `on` says a
// dot is set nor `bg` where it is clear.
template <typename On>
int WrongDots(const pc::Frame& f, int left, int top, int width, int height, uint32_t fg,
              uint32_t bg, On on) {
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) wrong += f.at(left + x, top + y) != (on(x, y) ? fg : bg);
    return wrong;
}

bool Dot(const vgarom::RomFont& font, int c, int x, int y) {
    return font.glyph(c)[y] & (0x80 >> x);
}

TEST_F(FontSnapshots, TextModeShowsTheVgaBiosGlyphsWithTheNinthColumnRule) {
    const vgarom::RomFont font = Table(16);
    const pc::Frame text = Snapshot("text");
    ASSERT_EQ(text.width, pc::kTextFrameWidth);
    ASSERT_EQ(text.height, pc::kTextFrameHeight);
    auto left = [](int c) { return c % kTextPerRow * kCellWidth; };
    auto top = [&](int c) { return c / kTextPerRow * font.height; };
    const uint32_t fg = text.at(left(0xDB), top(0xDB)), bg = text.at(left(' '), top(' '));
    ASSERT_NE(fg, bg);
    for (int c = 0; c < kCodes; ++c) {
        const int wrong =
            WrongDots(text, left(c), top(c), kCellWidth, font.height, fg, bg, [&](int x, int y) {
                if (x < 8) return Dot(font, c, x, y);
                return ExtendsToTheNinthColumn(c) && Dot(font, c, 7, y);
            });
        EXPECT_EQ(wrong, 0) << "code " << std::hex << c;
    }
}

TEST_F(FontSnapshots, EgaScreenShowsTheVgaBiosGlyphsByTeletypeAndInTheBitmapFont) {
    const vgarom::RomFont teletype = Table(14), bitmap = Table(8);
    const pc::Frame ega = Snapshot("ega");
    ASSERT_EQ(ega.width, 640);
    ASSERT_EQ(ega.height, 350);
    const uint32_t bg = ega.at(ega.width - 1, ega.height - 1);

    // The teletype's cursor: every code but those it acts on takes the next cell.
    auto cell = [](int c) {
        int at = c;
        for (int before = 0; before < c; ++before) at -= TeletypeActsOn(before);
        return at;
    };
    auto tele_left = [&](int c) { return cell(c) % kTeletypeColumns * 8; };
    auto tele_top = [&](int c) { return cell(c) / kTeletypeColumns * teletype.height; };
    const uint32_t tele_fg = ega.at(tele_left(0xDB), tele_top(0xDB));
    ASSERT_NE(tele_fg, bg);
    for (int c = 0; c < kCodes; ++c) {
        if (TeletypeActsOn(c)) continue;
        EXPECT_EQ(WrongDots(ega, tele_left(c), tele_top(c), 8, teletype.height, tele_fg, bg,
                            [&](int x, int y) { return Dot(teletype, c, x, y); }),
                  0)
            << "teletype code " << std::hex << c;
    }

    auto left = [](int c) { return c % kBitmapPerRow * 8; };
    auto top = [](int c) { return kBitmapTop + c / kBitmapPerRow * kBitmapRowLines; };
    const uint32_t bitmap_fg = ega.at(left(0xDB), top(0xDB));
    ASSERT_NE(bitmap_fg, bg);
    ASSERT_NE(bitmap_fg, tele_fg);
    for (int c = 0; c < kCodes; ++c) {
        EXPECT_EQ(WrongDots(ega, left(c), top(c), 8, bitmap.height, bitmap_fg, bg,
                            [&](int x, int y) { return Dot(bitmap, c, x, y); }),
                  0)
            << "bitmap font code " << std::hex << c;
    }
}

}  // namespace
