// The art formats' loaders on bytes made in the test: the cells, font, palette and colours
// each makes of a file, and a clear reason, with no read outside the bytes, for each field
// of a header out of range and each part cut short.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "artview/art_loaders.h"

namespace {

using namespace artview;

using Bytes = std::string;

// Low byte first, as in the XBin and IceDraw headers: 300, which is 0x012C, becomes 2C 01. Values
// above 65535 lose their upper bits.
Bytes Word(unsigned v) {
    return Bytes{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
// High byte first, the order of TundraDraw's positions and colours.
Bytes BigEndian(uint32_t v) {
    return Bytes{static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF),
                 static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
}
// `count` glyphs of `height` lines: glyph g has g's low byte in its first line.
Bytes Font(int height, int count) {
    // The lines after a glyph's first hold the high part of its number. Glyph 259 is a 03 followed
    // by 01s, which tells it from glyph 3 when a font has 512 characters.
    Bytes f;
    for (int g = 0; g < count; ++g) {
        f += static_cast<char>(g & 0xFF);
        f += Bytes(static_cast<size_t>(height - 1), static_cast<char>(g >> 8));
    }
    return f;
}
// 16 colours, colour c being (c, 2c, 3c) in 6 bits, with the two upper bits of each set.
Bytes Palette() {
    // Colour 5 is stored as C5 CA CF and must load as 5, 10, 15. The largest component, 15 * 3 =
    // 45, still fits in six bits, so the mask changes no value. The whole palette takes 48 bytes.
    Bytes p;
    for (int c = 0; c < 16; ++c)
        for (int k = 1; k <= 3; ++k) p += static_cast<char>(0xC0 | (c * k & 0x3F));
    return p;
}
// Character and attribute alternate, as in text memory, with the same attribute for the whole
// text.
Bytes Cells(const std::string& text, uint8_t attr) {
    Bytes b;
    for (char c : text) b += Bytes{c, static_cast<char>(attr)};
    return b;
}
// Eleven bytes: the signature with its end mark, two words, the font height and the flags. In the
// tests below, flag 0x01 adds a palette, 0x02 a font, 0x04 compression, 0x08 turns blinking off
// and 0x10 makes the font 512 characters. The parts follow in the order palette, font, cells.
Bytes XBinHeader(unsigned width, unsigned height, int font, uint8_t flags) {
    return Bytes("XBIN\x1a") + Word(width) + Word(height) + static_cast<char>(font) +
           static_cast<char>(flags);
}

// What a loader returned together with the picture it filled in; the picture also carries the
// reason, in why, when something was wrong.
struct Loaded {
    int result;
    ARTPICTURE_T p;
};
Loaded Load(ARTLOADER_T load, const Bytes& bytes, const SAUCEINFO_T& sauce = {}) {
    Loaded l{};
    PIC_Clear(&l.p);
    // The bytes in a block of their own size, so a read past them is the sanitizer's to see.
    std::vector<uint8_t> art(bytes.begin(), bytes.end());
    // The input block is gone once this function returns, so whatever the tests look at afterwards
    // has to be held by the picture itself.
    l.result = load(art.data(), art.size(), sauce, &l.p);
    return l;
}
// The characters of row `row`, without the blank cells after the last drawn one.
std::string Row(const ARTPICTURE_T& p, int row) {
    // A cell with character 0 counts as a blank. For a row with nothing drawn the search finds no
    // position, and npos + 1 wraps to 0, so the whole string is erased and the row compares equal
    // to an empty one. Blanks that were really drawn at the end of a row are dropped too.
    std::string s;
    for (int x = 0; x < p.columns; ++x) {
        const uint8_t c = p.cells[static_cast<size_t>(row) * p.columns + x].byte.lower;
        s += c ? static_cast<char>(c) : ' ';
    }
    return s.erase(s.find_last_not_of(' ') + 1);
}
// The upper byte of a cell: background in the high four bits, foreground in the low four.
uint8_t Attr(const ARTPICTURE_T& p, int x, int y) {
    return p.cells[static_cast<size_t>(y) * p.columns + x].byte.upper;
}
SAUCEINFO_T Standard() {
    SAUCEINFO_T s{};
    s.letterSpacing = 9;
    return s;
}

// A file a loader is to tell about: how its load goes, and a part of the reason it gives.
struct Told {
    const char* name;
    ARTLOADER_T load;
    Bytes file;
    int result;
    // Compared as a part of the message, so the words around it may change without breaking the
    // test.
    const char* why;
};
template <size_t N>
void ExpectTold(const Told (&cases)[N]) {
    // The checks are EXPECTs, so a failing case does not keep the later ones from running; the
    // trace names the case.
    for (const Told& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded l = Load(c.load, c.file, Standard());
        EXPECT_EQ(l.result, c.result);
        EXPECT_NE(std::string(l.p.why).find(c.why), std::string::npos) << l.p.why;
    }
}

TEST(XBinLoader, HeaderPaletteFontAndCells) {
    const Loaded l = Load(XBIN_Load, XBinHeader(3, 2, 8, 0x01 | 0x02 | 0x08) + Palette() +
                                         Font(8, 256) + Cells("abcdef", 0x9E));
    ASSERT_EQ(l.result, kLoadOk) << l.p.why;
    EXPECT_EQ(l.p.columns, 3);
    EXPECT_EQ(l.p.lines, 2);
    EXPECT_EQ(Row(l.p, 0), "abc");
    EXPECT_EQ(Row(l.p, 1), "def");
    EXPECT_EQ(Attr(l.p, 2, 1), 0x9E);
    EXPECT_TRUE(l.p.ice) << "the non-blink flag";
    EXPECT_EQ(l.p.dots, 8);
    EXPECT_EQ(l.p.font.height, 8);
    EXPECT_EQ(l.p.font.glyphs, 256);
    ASSERT_EQ(l.p.font.bits.size(), 256u * 8);
    // Glyph 0x41 begins at 0x41 * 8 = 520 when each glyph has eight lines, and its first line
    // holds its own number.
    EXPECT_EQ(l.p.font.bits[0x41 * 8], 0x41);
    ASSERT_TRUE(l.p.palette);
    EXPECT_EQ(l.p.colours[5].r, 5);
    EXPECT_EQ(l.p.colours[5].g, 10);
    EXPECT_EQ(l.p.colours[5].b, 15) << "the DAC's six bits, the upper two left out";
}

TEST(XBinLoader, FontsOf512CharactersAndNone) {
    const Loaded big =
        Load(XBIN_Load, XBinHeader(1, 1, 16, 0x02 | 0x10) + Font(16, 512) + Cells("x", 7));
    ASSERT_EQ(big.result, kLoadOk) << big.p.why;
    EXPECT_EQ(big.p.font.glyphs, 512);
    // The second line of glyph 259, byte 259 * 16 + 1 = 4145, is 1 in the upper table; the same
    // line of glyph 3 would be 0.
    EXPECT_EQ(big.p.font.bits[(256 + 3) * 16 + 1], 1) << "the second table";
    EXPECT_FALSE(big.p.ice) << "blinking without the non-blink flag";
    struct Case {
        int height, rom;
    };
    // Without a font in the file the header's height selects a ROM font: 8, 14 and 16 have one of
    // their own, and 10 falls back to 16. A glyph count of 0 is what marks the ROM's font.
    for (const Case c : {Case{8, 8}, Case{14, 14}, Case{16, 16}, Case{10, 16}}) {
        const Loaded none = Load(XBIN_Load, XBinHeader(1, 1, c.height, 0) + Cells("x", 7));
        ASSERT_EQ(none.result, kLoadOk) << none.p.why;
        EXPECT_EQ(none.p.font.height, c.rom) << c.height;
        EXPECT_EQ(none.p.font.glyphs, 0) << "the ROM's";
        EXPECT_FALSE(none.p.palette);
    }
}

// Runs of every kind, one of them over a row's end, into a picture of 5 x 3.
TEST(XBinLoader, CompressedRuns) {
    // The top two bits of a run's first byte give its kind and the low six its length less one, so
    // 0x43 is kind 1 with 4 cells. The four runs make 3 + 4 + 4 + 4 = 15 cells, exactly 5 x 3. The
    // literals are split after a hex escape because a following letter such as A would be read as
    // another digit of it.
    const Bytes runs = Bytes(
                           "\x02"
                           "A\x1f"
                           "B\x2f"
                           "C\x3f",
                           7) +  // 3 pairs
                       Bytes(
                           "\x43"
                           "Z\x1e\x2e\x3e\x4e",
                           6) +  // 'Z', 4 attributes
                       Bytes(
                           "\x83\x1e"
                           "abcd",
                           6) +                // attribute, 4 characters
                       Bytes("\xc3x\x4f", 3);  // 4 pairs alike
    const Loaded l = Load(XBIN_Load, XBinHeader(5, 3, 16, 0x04) + runs);
    ASSERT_EQ(l.result, kLoadOk) << l.p.why;
    EXPECT_EQ(Row(l.p, 0), "ABCZZ");
    EXPECT_EQ(Row(l.p, 1), "ZZabc");
    EXPECT_EQ(Row(l.p, 2), "dxxxx");
    // Cell 4 is the second Z, so it has the second attribute of that run; the run then goes on in
    // row 1 with 0x3e and 0x4e.
    EXPECT_EQ(Attr(l.p, 4, 0), 0x2e);
    // The d is cell 10, the last of the run that shares attribute 0x1e, and begins row 2.
    EXPECT_EQ(Attr(l.p, 0, 2), 0x1e);
    EXPECT_EQ(Attr(l.p, 4, 2), 0x4f);
}

// What is wrong with an XBin file is said; the picture is kept where there is one to show.
TEST(XBinLoader, HostileHeadersAndData) {
    // A bad header, palette or font gives kLoadDamaged, while cells that stop early or overrun
    // give kLoadCutShort. The parts are cut by as little as one unit: 47 of 48 palette bytes, 255
    // of 256 glyphs. Run byte 0xc9 asks for 10 cells where there are 4. In the last case 32767 *
    // 65535 = 2147385345 cells still fit a signed 32-bit int, but their size in bytes does not.
    const Told cases[] = {
        {"no header", XBIN_Load, "XBI", kLoadDamaged, "does not begin with an XBin header"},
        {"another signature", XBIN_Load, "XBIN!" + Bytes(6, '\1'), kLoadDamaged, "XBin header"},
        {"width 0", XBIN_Load, XBinHeader(0, 1, 16, 0), kLoadDamaged, "a width of 0"},
        {"width 65535", XBIN_Load, XBinHeader(65535, 1, 16, 0), kLoadDamaged, "a width of 65535"},
        {"height 0", XBIN_Load, XBinHeader(80, 0, 16, 0), kLoadDamaged, "a height of 0"},
        {"font height 0", XBIN_Load, XBinHeader(80, 1, 0, 0), kLoadDamaged, "a font height of 0"},
        {"font height 33", XBIN_Load, XBinHeader(80, 1, 33, 0x02), kLoadDamaged,
         "a font height of 33"},
        {"a palette cut short", XBIN_Load, XBinHeader(1, 1, 16, 0x01) + Palette().substr(0, 47),
         kLoadDamaged, "palette is cut short"},
        {"a font cut short", XBIN_Load, XBinHeader(1, 1, 16, 0x02) + Font(16, 255), kLoadDamaged,
         "font is cut short"},
        {"512 characters cut short", XBIN_Load, XBinHeader(1, 1, 16, 0x12) + Font(16, 256),
         kLoadDamaged, "font is cut short"},
        {"cells cut short", XBIN_Load, XBinHeader(2, 2, 16, 0) + Cells("abc", 7), kLoadCutShort,
         "cells end after 3 of 4"},
        {"compressed cells end", XBIN_Load, XBinHeader(2, 2, 16, 0x04) + Bytes(1, 0x01) + "abcd",
         kLoadCutShort, "end after 2 of 4"},
        {"a run cut short", XBIN_Load, XBinHeader(2, 2, 16, 0x04) + Bytes("\x43Z\x1e\x2e", 4),
         kLoadCutShort, "end inside a run"},
        {"a run past the last cell", XBIN_Load, XBinHeader(2, 2, 16, 0x04) + Bytes("\xc9x\x4f", 3),
         kLoadCutShort, "goes past the last one"},
        {"larger than the viewer holds", XBIN_Load, XBinHeader(32767, 65535, 16, 0), kLoadTooLarge,
         "32767 x 65535 cells is larger than the viewer holds"},
    };
    ExpectTold(cases);
    // Three cells of a 2 x 2 picture: the fourth stays blank, so row 1 reads as c alone.
    const Loaded cut = Load(XBIN_Load, XBinHeader(2, 2, 16, 0) + Cells("abc", 7));
    EXPECT_EQ(cut.p.cells.size(), 4u) << "the whole picture, drawn as far as the cells go";
    EXPECT_EQ(Row(cut.p, 1), "c");
}

// One version byte, 64 colours of three bytes and a 4096-byte font put the cells at offset 4289.
// The red of each colour is its own index, so a loaded colour shows which entry it was taken from.
Bytes Adf(const Bytes& cells) {
    Bytes palette;
    for (int i = 0; i < 64; ++i) palette += Bytes{static_cast<char>(i), 0, 0};
    return Bytes(1, '\1') + palette + Font(16, 256) + cells;
}

TEST(ArtWorxLoader, TheTextColoursOfItsPaletteAndWholeRows) {
    // The cells come to 162, two rows of 80 and two over; the pair at the end makes no row.
    const Loaded l = Load(
        ADF_Load, Adf(Cells(std::string(80, 'a') + std::string(80, 'b'), 0x8F) + Cells("cd", 7)));
    ASSERT_EQ(l.result, kLoadOk) << l.p.why;
    EXPECT_EQ(l.p.columns, 80);
    EXPECT_EQ(l.p.lines, 2) << "a row begun is left out, as in binary text";
    EXPECT_EQ(Row(l.p, 1), std::string(80, 'b'));
    EXPECT_TRUE(l.p.ice);
    EXPECT_EQ(l.p.font.height, 16);
    // The sixteen text colours are not the first sixteen of the 64: 6 is taken from entry 20, and
    // 8 to 15 from entries 56 to 63, as in the EGA's default palette.
    const int egaColour[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(l.p.colours[c].r, egaColour[c]) << c;
}

// The font and palette stand after the cells, 4096 + 48 = 4144 bytes at the end, so the loader has
// to find where the cells stop by counting back from the end of the file. With no data the file is
// 12 + 4144 = 4156 bytes.
Bytes Idf(unsigned x1, unsigned x2, const Bytes& data) {
    return Bytes(
               "\x04"
               "1.4",
               4) +
           Word(x1) + Word(0) + Word(x2) + Word(0) + data + Font(16, 256) + Palette();
}
// The word 1 announces a run, followed by a count word and one cell. The length 2 is given because
// the literal holds a zero byte, which would otherwise end it.
Bytes IdfRun(unsigned count, char c, uint8_t attr) {
    return Bytes("\x01\x00", 2) + Word(count) + c + static_cast<char>(attr);
}

TEST(IceDrawLoader, RunsRowsAndTheFontAndPaletteAtTheEnd) {
    // 2 + 300 + 0 + 2 = 304 cells at 10 to a row. The run covers cells 2 to 301, so row 30 has its
    // last two and then c and d. Read as a single byte, 300 would be 44; a run of 0 must add
    // nothing.
    const Loaded l = Load(IDF_Load, Idf(0, 9,
                                        Cells("ab", 0x1F) + IdfRun(300, 'r', 0x2E) +
                                            IdfRun(0, 'z', 7) + Cells("cd", 0x3F)));
    ASSERT_EQ(l.result, kLoadOk) << l.p.why;
    EXPECT_EQ(l.p.columns, 10);
    EXPECT_EQ(l.p.lines, 31) << "304 cells: 30 rows and the one begun";
    EXPECT_EQ(Row(l.p, 0), "abrrrrrrrr");
    EXPECT_EQ(Row(l.p, 30), "rrcd") << "a run counts 16 bits";
    EXPECT_EQ(Attr(l.p, 3, 30), 0x3F);
    EXPECT_TRUE(l.p.ice);
    EXPECT_EQ(l.p.font.bits[0x41 * 16], 0x41);
    EXPECT_EQ(l.p.colours[2].g, 4);
    // Both ends are included: 5 - 2 + 1 = 4 columns.
    const Loaded narrow = Load(IDF_Load, Idf(2, 5, Cells("abcdef", 7)));
    EXPECT_EQ(narrow.p.columns, 4) << "columns x1 to x2";
}

TEST(AdfAndIdfLoaders, HostileFiles) {
    // The cuts fall in known parts: 100 bytes end within the ADF palette (1 + 192 bytes) and 4000
    // within its font, while an IDF of 4000 bytes is shorter than its header, font and palette
    // together.
    const Told cases[] = {
        {"ADF: nothing", ADF_Load, "", kLoadDamaged, "palette is cut short"},
        {"ADF: a palette cut short", ADF_Load, Adf("").substr(0, 100), kLoadDamaged, "palette"},
        {"ADF: a font cut short", ADF_Load, Adf("").substr(0, 4000), kLoadDamaged, "font"},
        {"ADF: no whole row", ADF_Load, Adf(Cells("ab", 7)), kLoadDamaged, "no whole row of 80"},
        {"IDF: a header cut short", IDF_Load,
         "\x04"
         "1.4",
         kLoadDamaged, "header is cut short"},
        {"IDF: x2 before x1", IDF_Load, Idf(5, 4, Cells("ab", 7)), kLoadDamaged, "columns 5 to 4"},
        {"IDF: too wide", IDF_Load, Idf(0, 65535, Cells("ab", 7)), kLoadDamaged,
         "columns 0 to 65535"},
        {"IDF: no font and palette", IDF_Load, Idf(0, 79, "").substr(0, 4000), kLoadDamaged,
         "font and palette are cut short"},
        {"IDF: no cells", IDF_Load, Idf(0, 79, ""), kLoadDamaged, "holds no cells"},
        {"IDF: a run cut short", IDF_Load, Idf(0, 79, Cells("ab", 7) + Bytes("\x01\x00\x05", 3)),
         kLoadCutShort, "last run of cells is cut short"},
        {"IDF: runs past the most cells", IDF_Load,
         Idf(0, 79,
             [] {
                 Bytes r;
                 // Six hundred runs of six bytes, 3600 bytes in all, unpack to 39321000 cells, so
                 // the limit has to be held against the unpacked size and not the file's.
                 for (int i = 0; i < 600; ++i) r += IdfRun(65535, 'x', 7);
                 return r;
             }()),
         kLoadTooLarge, "larger than the viewer holds"},
    };
    ExpectTold(cases);
}

// PCBoard's codes and plain text's line ends, each a row of text and its colours.
TEST(TextLoaders, CodesAndLineEnds) {
    struct Case {
        const char* name;
        ARTLOADER_T load;
        Bytes file;
        // Rows expected from the top. An empty last one says that the row below the art is blank,
        // and it is not counted as drawn.
        std::vector<std::string> rows;
        uint8_t attr;  // of the first cell
    };
    // In @X1F the first digit is the background and the second the foreground, giving attribute
    // 0x1F. @POS counts columns from 1: b lands on the fifth, c on the twelfth, and 99 is held to
    // column 80, after 12 + 67 cells. In plain text a CR ends a line when the file has no LF;
    // otherwise a lone CR is dropped.
    const Case cases[] = {
        {"PCB: @X sets background and foreground", PCB_Load, "@X1Fab@X4Ec", {"abc"}, 0x1F},
        {"PCB: light grey until a code", PCB_Load, "ab", {"ab"}, 0x07},
        {"PCB: @X of no hex digits is shown", PCB_Load, "@XZZa", {"@XZZa"}, 0x07},
        {"PCB: @x is no code", PCB_Load, "@x1Fa", {"@x1Fa"}, 0x07},
        {"PCB: @CLS@ clears and goes to the top",
         PCB_Load,
         "one\r\ntwo\r\n@CLS@three",
         {"three", ""},
         0x07},
        {"PCB: @POS:nn@ goes to column nn, one past the row to its last",
         PCB_Load,
         "a@POS:5@b@POS:12@c@POS:99@d",
         {"a   b      c" + std::string(67, ' ') + "d"},
         0x07},
        {"PCB: other macros as written",
         PCB_Load,
         "@USER@ @POS:x@ @POS:7",
         {"@USER@ @POS:x@ @POS:7"},
         0x07},
        {"PCB: the end-of-file mark ends the art",
         PCB_Load,
         "a\x1a"
         "b",
         {"a"},
         0x07},
        {"text: CR LF and LF lines, a lone CR dropped",
         TEXT_Load,
         "a\r\nb\nc\rd",
         {"a", "b", "cd"},
         0x07},
        {"text: CR-only lines", TEXT_Load, "a\rb\rc", {"a", "b", "c"}, 0x07},
        {"text: TAB to the next multiple of 8", TEXT_Load, "ab\tc\td", {"ab      c       d"}, 0x07},
        {"text: control characters are glyphs",
         TEXT_Load,
         "\x01\x07\x08\x1b[m",
         {"\x01\x07\x08\x1b[m"},
         0x07},
        {"text: a long line wraps at 80",
         TEXT_Load,
         std::string(81, 'x'),
         {std::string(80, 'x'), "x"},
         0x07},
        {"text: the end-of-file mark ends the art",
         TEXT_Load,
         "a\r\nb\x1a\r\nc",
         {"a", "b", ""},
         0x07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded l = Load(c.load, c.file, Standard());
        ASSERT_EQ(l.result, kLoadOk) << l.p.why;
        EXPECT_EQ(l.p.columns, 80);
        EXPECT_EQ(l.p.lines, 25) << "sized as ANSI art: at least 25 lines";
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(Row(l.p, static_cast<int>(r)), c.rows[r]);
        EXPECT_EQ(Attr(l.p, 0, 0), c.attr);
        // Drawn counts lines with art on them: after a@CR@LF-style ending the begun but empty row
        // is left out, so rows a, b and an empty one give 2.
        EXPECT_EQ(l.p.drawn, static_cast<int>(c.rows.size() - (c.rows.back().empty() ? 1 : 0)));
        EXPECT_EQ(l.p.font.height, 0) << "the text mode the record asks for";
    }
}

TEST(TextLoaders, SizedByTheRecordAndNeverShorterThanTheArt) {
    SAUCEINFO_T wide = Standard();
    // With this data type TInfo1 is the width in characters and TInfo2 the number of lines.
    wide.rec.DataType = kDataCharacter;
    wide.rec.TInfo1 = 100;
    wide.rec.TInfo2 = 30;
    // 150 characters fill a row of 100 and leave 50 on the next.
    const Loaded l = Load(TEXT_Load, std::string(150, 'x'), wide);
    EXPECT_EQ(l.p.columns, 100);
    EXPECT_EQ(l.p.lines, 30);
    EXPECT_EQ(Row(l.p, 1), std::string(50, 'x'));
    const Loaded tall = Load(TEXT_Load, std::string(40, '\n') + "x", wide);
    EXPECT_EQ(tall.p.lines, 41);
    // Half a megabyte of line ends asks for 500001 rows of 100 cells, over 50 million, which is
    // refused.
    const Loaded huge = Load(TEXT_Load, std::string(500000, '\n') + "x", wide);
    EXPECT_EQ(huge.result, kLoadTooLarge);
    EXPECT_NE(std::string(huge.p.why).find("larger than the viewer holds"), std::string::npos);
}

Bytes Tundra(const Bytes& body) {
    return Bytes("\x18TUNDRA24") + body;
}
// Command 2 sets the foreground, 4 the background and 6 both, and each carries a character. With 4
// the argument named fore is therefore the background; the second colour is written for 6 alone.
Bytes Colours(char command, char c, uint32_t fore, uint32_t back = 0) {
    Bytes b = Bytes(1, command) + c + BigEndian(fore);
    if (command == 6) b += BigEndian(back);
    return b;
}

TEST(TundraLoader, CommandsPositionsAndExactColours) {
    // Position 2, 78 is row then column, counted from 0. CR and LF have no meaning here and are
    // drawn as glyphs. From column 78 x and y finish row 2 and z begins row 3. The character 4 in
    // the last command sets the colour but draws no cell, so w comes right after z.
    const Bytes body = Bytes("ab") + Colours(2, 'c', 0xFF8040) + Colours(4, 'd', 0x102030) +
                       Colours(6, 'e', 0xABCDEF, 0xFEDCBA) + "\r\n" + Bytes(1, '\1') +
                       BigEndian(2) + BigEndian(78) + "xyz" + Colours(2, '\4', 0x111111) + "w";
    const Loaded l = Load(TND_Load, Tundra(body), Standard());
    ASSERT_EQ(l.result, kLoadOk) << l.p.why;
    EXPECT_EQ(Row(l.p, 0), "abcde\r\n");
    EXPECT_EQ(Row(l.p, 2).substr(78), "xy");
    EXPECT_EQ(Row(l.p, 3), "zw")
        << "past the row's end, on the next; a command's byte draws nothing";
    ASSERT_EQ(l.p.rgb.size(), l.p.cells.size() * 2);
    auto colours = [&](int x, int y) {
        // Two colours are kept for each cell, the foreground and then the background, in the same
        // row order as the cells.
        const size_t i = (static_cast<size_t>(y) * l.p.columns + x) * 2;
        return std::make_pair(l.p.rgb[i], l.p.rgb[i + 1]);
    };
    EXPECT_EQ(colours(0, 0), std::make_pair(0u, 0u)) << "black on black until a colour is set";
    EXPECT_EQ(colours(2, 0), std::make_pair(0xFF8040u, 0u));
    // Setting the background leaves the foreground of the cell before; likewise the w below still
    // has the background set with e.
    EXPECT_EQ(colours(3, 0), std::make_pair(0xFF8040u, 0x102030u));
    EXPECT_EQ(colours(4, 0), std::make_pair(0xABCDEFu, 0xFEDCBAu));
    EXPECT_EQ(colours(1, 3), std::make_pair(0x111111u, 0xFEDCBAu));
    // Six colours: each is one of the sixteen, and every attribute shows its own.
    EXPECT_TRUE(l.p.ice);
    ASSERT_TRUE(l.p.palette);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < l.p.columns; ++x) {
            const auto [fore, back] = colours(x, y);
            const ARTCOLOUR_T f = l.p.colours[Attr(l.p, x, y) & 0x0F];
            const ARTCOLOUR_T b = l.p.colours[Attr(l.p, x, y) >> 4];
            // The palette has six bits where the file has eight. Red 0xFF becomes 63: a shift by
            // 16 to reach it and 2 more to shorten it. Cells never drawn are checked too, as black
            // on black.
            EXPECT_EQ(f.r, fore >> 18) << x << "," << y;
            EXPECT_EQ(b.b, (back & 0xFF) >> 2) << x << "," << y;
        }
}

// Of more than sixteen colours the sixteen used most are the text colours, and the others
// show as the nearest of them.
TEST(TundraLoader, MoreThanSixteenColoursTakeTheNearest) {
    // Sixteen shades of red, 0 to 240 in steps of 16, on three cells each; the black background is
    // the first of them.
    Bytes body;
    for (int c = 0; c < 16; ++c)
        for (int n = 0; n < 3; ++n) body += Colours(6, 'x', static_cast<uint32_t>(c * 16) << 16, 0);
    // The seventeenth colour has red 83, which is 3 away from 80 and 13 from 96. Used on one cell
    // against three or more for the others, it is the one left out of the sixteen.
    body += Colours(2, 'y', (16u * 5 + 3) << 16);  // near the sixth colour, used once
    const Loaded l = Load(TND_Load, Tundra(body), Standard());
    ASSERT_EQ(l.result, kLoadOk) << l.p.why;
    // The y follows 48 cells, so it is still in the first row and its cell index is its column.
    const size_t y = 16 * 3;
    EXPECT_EQ(l.p.rgb[y * 2], (16u * 5 + 3) << 16) << "its own colour kept";
    const ARTCOLOUR_T shown = l.p.colours[l.p.cells[y].byte.upper & 0x0F];
    EXPECT_EQ(shown.r, (16 * 5) >> 2) << "shown as the nearest";
}

TEST(TundraLoader, HostileFiles) {
    // The lengths are written out because the data holds zero bytes. A colour command of kind 6
    // needs eight bytes after its character and gets two. The last case moves to row 0xFFFFFFFF,
    // which is not reported as damage: the load still ends with kLoadOk.
    const Told cases[] = {
        {"no header", TND_Load, "TUNDRA24", kLoadDamaged, "TundraDraw header"},
        {"a colour cut short", TND_Load, Tundra(Bytes("\x06x\0\0", 4)), kLoadCutShort,
         "last command is cut short"},
        {"a position cut short", TND_Load, Tundra(Bytes("\x01\0\0", 3)), kLoadCutShort,
         "cut short"},
        {"a row far below", TND_Load,
         Tundra(Bytes(1, '\1') + BigEndian(0xFFFFFFFF) + BigEndian(0) + "x"), kLoadOk, ""},
    };
    ExpectTold(cases);
}

}  // namespace
