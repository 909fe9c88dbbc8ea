// The formats of the loader table in the renderer's pictures: each crafted file of one
// screen the same pixels as the browser shows it headless (its own font of 512 characters
// and palette loaded into the VGA, TundraDraw's colours in the DAC), the browser's screen
// given back afterwards; TundraDraw's exact colours in the PNG; files of no art kind refused
// unless -t names their kind; damaged files told.
#include <string>

#include "tests/artpack-render/render_fixture.h"

namespace {

using render_test::Record;
using render_test::RenderRun;
namespace fs = std::filesystem;

std::string Word(unsigned v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string BigEndian(uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF),
                       static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
}
// A font of `count` glyphs of `height` lines, each glyph's lines its own dots: the code's low
// byte, then its high byte and the lines' numbers, so every glyph and half differ.
std::string Font(int height, int count) {
    std::string f;
    for (int g = 0; g < count; ++g)
        for (int line = 0; line < height; ++line)
            f += static_cast<char>(line == 0 ? g : line == 1 ? (g >> 8) * 0x81 : g * 7 + line);
    return f;
}
// Sixteen colours none of which the VGA has of itself.
std::string Palette() {
    std::string p;
    for (int c = 0; c < 16; ++c)
        p += std::string{static_cast<char>(c * 4 + 1), static_cast<char>(63 - c * 3),
                         static_cast<char>(c * 2 + 5)};
    return p;
}
// `count` cells of every character and attribute in turn.
std::string Cells(int count) {
    std::string cells;
    for (int i = 0; i < count; ++i)
        cells += std::string{static_cast<char>(i * 7), static_cast<char>(i * 13)};
    return cells;
}
std::string XBin() {
    return std::string("XBIN\x1a") + Word(80) + Word(25) + '\x10' + '\x1b' + Palette() +
           Font(16, 512) + Cells(80 * 25);
}
std::string Adf() {
    std::string palette;
    for (int i = 0; i < 64; ++i)
        palette +=
            std::string{static_cast<char>(i), static_cast<char>(63 - i), static_cast<char>(i / 2)};
    return std::string(1, '\1') + palette + Font(16, 256) + Cells(80 * 25);
}
std::string Idf() {
    std::string data = Cells(1000) + std::string("\x01\x00", 2) + Word(500) + "R\x9e" + Cells(500);
    return std::string(
               "\x04"
               "1.4",
               4) +
           Word(0) + Word(0) + Word(79) + Word(24) + data + Font(16, 256) + Palette();
}
std::string PcBoard() {
    std::string text = "@X1Fblue and white@X4E on red\r\n\tafter a tab @POS:40@column 40\r\n";
    for (int c = 0; c < 16; ++c)
        text += "@X" + std::string(1, "0123456789ABCDEF"[c]) + "7\xdb\xdb bg " + std::to_string(c) +
                "\r\n";
    return text + "@USER@ stays as written";
}
// Colours the DAC holds exactly, so the screen and the PNG show the same.
std::string Tundra() {
    const uint32_t colours[] = {0xFF5555, 0x00AAAA, 0x55FF55, 0xAA00AA, 0xFFFFFF, 0x555555};
    std::string t = "\x18TUNDRA24";
    for (int i = 0; i < 300; ++i)
        t += '\x06' + std::string(1, static_cast<char>(0xB0 + i % 4)) + BigEndian(colours[i % 6]) +
             BigEndian(colours[(i / 6) % 6]);
    return t + '\x01' + BigEndian(20) + BigEndian(10) + "at row 20";
}
std::string MacText() {
    return "old Macintosh text\rline two\rline three\tand a tab";
}

class Formats : public RenderRun {
   protected:
    // The browser's snapshots of `file` (a host path) picked in a folder of its own, read-only
    // so it is shown untagged by its name: "list" before, "shown" in the scroller, "back"
    // after Esc.
    fs::path Shown(const fs::path& file, int index) {
        return Browsed(file, "shown-" + std::to_string(index), fs::perms::owner_read,
                       "key Down\nsnap list\nkey Enter\nsnap shown\nkey Esc\nsnap back\nkey Esc\n");
    }
};

TEST_F(Formats, EachFormatIsTheScreenTheBrowserShows) {
    struct Case {
        const char* file;
        std::string bytes;
        int width, height;
    };
    const Case cases[] = {
        {"FONT512.XB", XBin(), 640, 400},    {"ARTWORX.ADF", Adf(), 640, 400},
        {"ICEDRAW.IDF", Idf(), 640, 400},    {"BOARD.PCB", PcBoard(), 720, 400},
        {"COLOURS.TND", Tundra(), 720, 400}, {"MAC.TXT", MacText(), 720, 400},
    };
    const auto run = RenderAll(cases);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        const pc::Frame rendered = Rendered(c.file);
        EXPECT_EQ(rendered.width, c.width);
        EXPECT_EQ(rendered.height, c.height);
        const fs::path snaps = Shown(dir_ / c.file, static_cast<int>(i));
        const pc::Frame shown = Png(snaps / "shown.png");
        EXPECT_EQ(shown.width, rendered.width);
        EXPECT_EQ(shown.height, rendered.height);
        EXPECT_TRUE(shown.pixels == rendered.pixels) << "the renderer's picture is the screen";
        EXPECT_TRUE(Png(snaps / "back.png").pixels == Png(snaps / "list.png").pixels)
            << "the browser's font, colours and mode are back";
    }
}

// A picture of its own font shows that font's glyphs: the second table where attribute
// bit 3 is set.
TEST_F(Formats, A512CharacterFontPicksItsHalfByAttributeBit3) {
    std::string cells = std::string(
                            "A\x1f"
                            "A\x17",
                            4) +
                        std::string(80 * 2 - 4, '\0');
    Write("TWO.XB",
          std::string("XBIN\x1a") + Word(80) + Word(1) + '\x08' + '\x12' + Font(8, 512) + cells);
    const auto run = Render({"-o", "out/", "TWO.XB"});
    ASSERT_EQ(run.status, 0) << run.err;
    const pc::Frame f = Rendered("TWO.XB");
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 8);
    // Line 1 of glyph 'A' is blank in the first table, its first and last dot in the second.
    EXPECT_EQ(f.at(0, 1), 0xFFFFFFu) << "bit 3 set: the second table, white";
    EXPECT_EQ(f.at(8, 1), 0x0000AAu) << "bit 3 clear: the first, the background";
}

// TundraDraw's colours reach the PNG as they are: with a palette of them up to 256, in RGB
// beyond.
TEST_F(Formats, TundraDrawsExactColours) {
    auto tundra = [](int colours) {
        std::string t = "\x18TUNDRA24";
        for (int i = 0; i < colours; ++i)
            t += '\x06' + std::string("\xdb") + BigEndian(0x5051u * i + 0x102030) + BigEndian(0);
        return t;
    };
    Write("FEW.TND", tundra(200));
    Write("MANY.TND", tundra(300));
    const auto run = Render({"-o", "out", "FEW.TND", "MANY.TND"});
    ASSERT_EQ(run.status, 0) << run.err;
    constexpr size_t kColourTypeAt = 25;  // of the PNG's header
    for (const char* file : {"FEW.TND", "MANY.TND"}) {
        SCOPED_TRACE(file);
        const pc::Frame f = Rendered(file);
        for (int i : {0, 7, 199})
            EXPECT_EQ(f.at(i % 80 * 9 + 3, i / 80 * 16 + 5), 0x5051u * i + 0x102030);
    }
    EXPECT_EQ(test_support::read_file(dir_ / "out" / "FEW.TND.png")[kColourTypeAt], 3) << "palette";
    EXPECT_EQ(test_support::read_file(dir_ / "out" / "MANY.TND.png")[kColourTypeAt], 2) << "RGB";
}

TEST_F(Formats, AFileOfNoArtKindIsRefusedUnlessTheTypeIsGiven) {
    Write("archive.zip", "PK\x03\x04 not art");
    Write("picture.gif", "GIF89a" + std::string(10, '\0') + '\x1a' + Record(2, 0, 0, 0, 0, 16));
    Write("logo.dat", XBin());
    const auto refused = Render({"-o", "out", "-j", "1", "archive.zip", "picture.gif"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "artpack-render: archive.zip: not an art file (use -t TYPE to draw it anyway)\n"
              "artpack-render: picture.gif: not an art file (use -t TYPE to draw it anyway)\n");
    EXPECT_FALSE(fs::exists(dir_ / "out" / "archive.zip.png"));
    const auto forced = Render({"-t", "xb", "-o", "out", "logo.dat"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(Rendered("logo.dat").width, 640) << "drawn as XBin";
    const auto as_ansi = Render({"-t", "ans", "-o", "out", "archive.zip"});
    EXPECT_EQ(as_ansi.status, 0) << as_ansi.err;
    EXPECT_EQ(Rendered("archive.zip").height, 400);
}

// A file that cannot be drawn fails with its reason; one drawn from damaged data is rendered
// with a line that says so.
TEST_F(Formats, DamagedFilesAreTold) {
    Write("wide.xb", std::string("XBIN\x1a") + Word(0) + Word(1) + '\x10' + '\0');
    Write("short.xb", std::string("XBIN\x1a") + Word(80) + Word(2) + '\x10' + '\0' + Cells(100));
    Write("nofont.adf", std::string(100, '\1'));
    Write("plain.tnd", "no header");
    const auto run =
        Render({"-o", "out", "-j", "1", "wide.xb", "short.xb", "nofont.adf", "plain.tnd"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "artpack-render: wide.xb: its XBin header gives a width of 0 (1 to 32767)\n"
              "artpack-render: short.xb: its cells end after 100 of 160\n"
              "artpack-render: nofont.adf: its palette is cut short\n"
              "artpack-render: plain.tnd: it does not begin with a TundraDraw header\n");
    EXPECT_TRUE(fs::exists(dir_ / "out" / "short.xb.png"));
    EXPECT_FALSE(fs::exists(dir_ / "out" / "wide.xb.png"));
}

}  // namespace
