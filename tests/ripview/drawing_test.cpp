// The drawing commands from the outside: a one-entry collection plays a small picture and
// the snapshot of the graphics screen is checked pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "viewer_run.h"

namespace ripview_test {
namespace {

// A number in base 36 with `width` digits.
std::string N(int value, int width = 2) {
    // Digits are written from the right, lowest first, so `value` must not be negative and digits
    // that don't fit in `width` are lost. N(201) gives "5L": 201 % 36 is 21, the digit L, and 201
    // / 36 is 5.
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s(width, '0');
    for (int i = width - 1; i >= 0; --i, value /= 36) s[i] = kDigits[value % 36];
    return s;
}

// Two digits for each number, with nothing between them, so each must lie in 0 to 1295.
// Points({639, 349}) gives "HR9P".
std::string Points(std::initializer_list<int> xy) {
    std::string s;
    for (int v : xy) s += N(v);
    return s;
}

// A probe: the colour at a pixel, or, with `box`, whether the colour appears anywhere in
// the box from (x, y) to (x1, y1).
struct Probe {
    int x, y, colour;
    // False by default, so a case can write {x, y, colour} for a single pixel.
    bool box = false;
    // The far corner belongs to the box.
    int x1 = 0, y1 = 0;
    // With false the probe passes only if no pixel of the box has the colour.
    bool present = true;
};

// For text and curves, where the exact pixels depend on the glyphs or on rounding.
Probe Somewhere(int x, int y, int x1, int y1, int colour, bool present = true) {
    return Probe{x, y, colour, true, x1, y1, present};
}

// Stops at the first match. A box whose far corner lies left of or above (x, y) has no pixels and
// gives false.
bool InBox(const std::vector<int>& picture, const Probe& p) {
    for (int y = p.y; y <= p.y1; ++y)
        for (int x = p.x; x <= p.x1; ++x)
            if (At(picture, x, y) == p.colour) return true;
    return false;
}

// An 8 x 2 icon of colour 12 in the stored-image layout.
std::string Icon() {
    // The header holds the width and height less one: 7 for 8 pixels, 1 for 2 rows. The explicit
    // length in the next line keeps the zero bytes, which a plain literal would end at.
    std::string icon = {7, 0, 1, 0};
    for (int row = 0; row < 2; ++row) icon += std::string("\xff\xff\x00\x00", 4);
    // Two closing bytes bring the icon to 4 + 2 * 4 + 2 = 14 bytes.
    return icon + std::string(2, '\0');
}

// Has no leading "!" and no line end, so that more commands can be appended; the tests add both
// when they write the file.
const std::string kRedSquare = "|S0104|B" + Points({0, 0, 15, 15});

using Drawing = ViewerRun;

// The cases share one folder with its icon files; each rewrites T.RIP and runs the program anew,
// so no drawing state passes from one case to the next.
TEST_F(Drawing, EachCommandDraws) {
    struct Case {
        const char* name;
        // Commands only: the loop below puts "!" in front and a line end behind.
        std::string rip;
        // Each probe must hold. Many cases pair a pixel that is drawn with one that must stay 0.
        std::vector<Probe> probes;
    };
    // The point count comes first, then the corners (10, 10), (50, 10) and (30, 40).
    const std::string triangle = N(3) + Points({10, 10, 50, 10, 30, 40});
    // Four control points without the segment count, which each case appends. The middle of the
    // curve is at x = (10 + 3 * 20 + 3 * 80 + 90) / 8 = 50 and y = (10 + 300 + 300 + 10) / 8 =
    // 77.5, hence the box around (50, 77) in the curve case.
    const std::string bezier = Points({10, 10, 20, 100, 80, 100, 90, 10});
    // Probes read the colour shown, not the number drawn with: after "a0104" a bar of colour 1
    // reads as 4. In the whole-palette case entry 1 becomes 63 and reads as 15, while entry 2 is
    // given 128 and stays 2. The region copy from x 13 to 100 widens to whole bytes, 8 to 103, so
    // the pixels at 8 and 20 arrive and the one at 105 does not.
    const Case cases[] = {
        {"line", "|c0E|L" + Points({10, 10, 50, 10}), {{30, 10, 14}, {30, 11, 0}}},
        {"a single colour digit", "|cE|L" + Points({10, 10, 50, 10}), {{30, 10, 14}}},
        {"rectangle outline",
         "|c0F|R" + Points({10, 10, 50, 40}),
         {{10, 25, 15}, {30, 10, 15}, {30, 25, 0}}},
        {"bar: filled, no outline",
         "|c0F|S0104|B" + Points({10, 10, 50, 40}),
         {{30, 25, 4}, {10, 25, 4}}},
        {"circle",
         "|c0F|C" + Points({100, 100, 20}),
         {{120, 100, 15}, {80, 100, 15}, {100, 100, 0}}},
        {"filled ellipse",
         "|c0F|S0102|o" + Points({100, 100, 30, 15}),
         {{100, 100, 2}, {130, 100, 15}}},
        {"flood fill up to the border",
         "|c0F|R" + Points({10, 10, 50, 40}) + "|S0102|F" + Points({20, 20, 15}),
         {{30, 25, 2}, {10, 25, 15}, {60, 25, 0}}},
        {"pixel", "|c05|X" + Points({10, 10}), {{10, 10, 5}}},
        {"closed polygon", "|c0F|P" + triangle, {{20, 25, 15}, {30, 10, 15}}},
        {"open polyline", "|c0F|l" + triangle, {{20, 25, 0}, {30, 10, 15}}},
        {"filled polygon", "|c0F|S0102|p" + triangle, {{30, 20, 2}}},
        {"a filled polygon stays inside its outline where an edge crosses a row at .5",
         "|c04|S0102|p" + N(3) + Points({10, 10, 50, 10, 40, 30}),
         {{50, 11, 0}, {49, 11, 4}, {48, 11, 2}}},
        {"a polygon of zero points at the origin", "|c0F|P03", {{0, 0, 15}}},
        {"a polygon count above 200 is ignored", "|c0F|P" + N(201), {{0, 0, 0}}},
        {"200 points are taken", "|c0F|P" + N(200), {{0, 0, 15}}},
        {"a negative polygon count is ignored", "|c0F|p0a", {{0, 0, 0}}},
        {"viewport moves the origin",
         "|c0F|v" + Points({100, 100, 200, 200}) + "|X0505",
         {{105, 105, 15}, {5, 5, 0}}},
        {"erase clears the viewport only",
         "|S0104|B" + Points({0, 0, 300, 300}) + "|v" + Points({100, 100, 200, 200}) + "|E",
         {{150, 150, 0}, {50, 50, 4}, {250, 250, 4}}},
        {"one palette entry", "|a0104|S0101|B" + Points({10, 10, 50, 40}), {{30, 25, 4}}},
        {"whole palette; a value of 128 leaves its entry",
         "|Q00" + N(63) + N(128) + "030405" + N(20) + "07" +
             Points({56, 57, 58, 59, 60, 61, 62, 63}) + "|S0101|B" + Points({10, 10, 50, 40}) +
             "|S0102|B" + Points({60, 10, 90, 40}),
         {{30, 25, 15}, {70, 25, 2}}},
        {"user fill pattern",
         "|s" + Points({255, 0, 255, 0, 255, 0, 255, 0}) + "0E|B" + Points({16, 16, 40, 40}),
         {{20, 16, 14}, {20, 17, 0}, {20, 18, 14}}},
        {"thick line",
         "|=00000003|c0F|L" + Points({10, 50, 100, 50}),
         {{50, 51, 15}, {50, 49, 15}}},
        {"xor twice erases",
         "|c0F|W01|L" + Points({10, 10, 50, 10}) + "|L" + Points({10, 10, 50, 10}),
         {{30, 10, 0}}},
        {"Bezier of one segment is a straight line",
         "|c0F|Z" + bezier + "01",
         {{50, 10, 15}, Somewhere(45, 60, 55, 90, 15, false)}},
        {"Bezier curve", "|c0F|Z" + bezier + N(20), {Somewhere(48, 75, 52, 79, 15), {50, 10, 0}}},
        {"Bezier with no segments", "|c0F|Z" + bezier + "00", {{10, 10, 0}}},
        {"Bezier with a negative count draws nothing",
         "|c0F|Z" + bezier + "0a",
         {{10, 10, 0}, {90, 10, 0}}},
        {"arc", "|c0F|A" + Points({100, 100, 0, 90, 20}), {{120, 100, 15}, {80, 100, 0}}},
        {"pie slice", "|c0F|S0102|I" + Points({100, 100, 0, 90, 30}), {{110, 95, 2}, {90, 95, 0}}},
        {"elliptical pie slice",
         "|c0F|S0102|i" + Points({100, 100, 0, 90, 40, 20}),
         {{112, 95, 2}, {88, 95, 0}}},
        {"elliptical arc O",
         "|c0F|O" + Points({100, 100, 0, 360, 40, 10}),
         {{140, 100, 15}, {100, 90, 15}, {100, 100, 0}}},
        {"elliptical arc V",
         "|c0F|V" + Points({100, 100, 0, 180, 40, 10}),
         {{140, 100, 15}, {100, 90, 15}, {100, 110, 0}}},
        {"text",
         "|c0F|@" + Points({10, 10}) + "KOLT",
         {Somewhere(10, 10, 45, 20, 15), Somewhere(50, 0, 100, 40, 15, false)}},
        {"text lines between RIP lines go to the screen",
         "|c01\r\nHELLO\r\n!|c02",
         {Somewhere(0, 0, 39, 13, 15)}},
        {"get and put image",
         kRedSquare + "|1C" + Points({0, 0, 15, 15}) + "|1P" + Points({100, 100}) + "00",
         {{105, 105, 4}}},
        {"put after a reset draws nothing",
         kRedSquare + "|1C" + Points({0, 0, 15, 15}) + "|*|1P" + Points({100, 100}) + "00",
         {{105, 105, 0}, {5, 5, 0}}},
        {"a get-image above 65535 bytes is refused",
         kRedSquare + "|1C" + Points({0, 0, 15, 15}) + "|1C" + Points({0, 0, 639, 349}) + "|1P" +
             Points({100, 100}) + "00",
         {{105, 105, 4}, {130, 130, 0}}},
        {"region copy keeps whole bytes",
         "|c02|X0805|X" + Points({20, 5}) + "|X" + Points({105, 5}) + "|1G" +
             Points({13, 0, 100, 9}) + "00" + N(100),
         {{8, 105, 2}, {20, 105, 2}, {105, 105, 0}}},
        {"icon",
         "|1I" + Points({50, 50}) + "00000T.ICN",
         {{52, 50, 12}, {57, 51, 12}, {52, 52, 0}, {58, 50, 0}}},
        {"icon kept in the clipboard",
         "|1I" + Points({50, 50}) + "00100T.ICN|1P" + Points({100, 100}) + "00",
         {{52, 50, 12}, {102, 100, 12}}},
        {"a missing icon is named",
         "|1I" + Points({50, 50}) + "00100NONE.ICN|1P" + Points({100, 100}) + "00",
         {Somewhere(50, 50, 120, 66, 15), Somewhere(100, 100, 110, 104, 12, false)}},
        {"an icon name with a path counts as missing",
         "|1I" + Points({50, 50}) + "00000SUB/T.ICN",
         {Somewhere(50, 50, 120, 66, 15), Somewhere(50, 50, 58, 52, 12, false)}},
        {"a region copy above 65535 bytes is refused",
         kRedSquare + "|1G" + Points({0, 0, 639, 349}) + "00" + N(100),
         {{5, 105, 0}}},
        {"an icon file above 65535 bytes is refused",
         "|1I" + Points({0, 0}) + "00100BIG.ICN|1P" + Points({0, 100}) + "00",
         {{5, 5, 0}, {5, 105, 0}}},
        {"icon files of 4 GiB and more are refused too",
         "|1I" + Points({0, 0}) + "00100HUGE.ICN|1I" + Points({0, 0}) + "00100HUGER.ICN|1P" +
             Points({0, 100}) + "00|c0E|X" + Points({5, 300}),
         {{5, 5, 0}, {5, 105, 0}, {5, 300, 14}}},
        {"an icon shorter than its header says is not drawn",
         "|1I" + Points({0, 0}) + "00000CUT.ICN",
         {{5, 0, 0}}},
        {"reset clears the screen", kRedSquare + "|*", {{5, 5, 0}}},
        {"unknown commands are ignored", "|c0F|T00|w00|e|m00|1B0000|X0A0A", {{10, 10, 15}}},
    };
    // One entry is enough: it is highlighted at the start, so Enter opens T.RIP, and only that
    // file changes between cases.
    WriteFile("KOLTRIP.DAT", CollectionFile({{"T", "test"}}));
    WriteFile("T.ICN", Icon());
    // Full-width rows of colour 15: 218 of them pass the size limit.
    WriteFile("BIG.ICN", std::string("\x7f\x02\xd9\x00", 4) + std::string(218 * 320 + 2, '\xff'));
    // The same image at the start of files of 4 and 5 GiB, sparse.
    for (const auto& [name, size] :
         {std::pair{"HUGE.ICN", 4ull << 30}, {"HUGER.ICN", 5ull << 30}}) {
        // Real image data at the front means that a size cut to 32 bits would be noticed: 4 GiB
        // would become 0 and 5 GiB would become 1 GiB.
        WriteFile(name, std::string("\x7f\x02\xd9\x00", 4) + std::string(218 * 320 + 2, '\xff'));
        // The file must exist before it can be resized; the added part reads as zeros.
        std::filesystem::resize_file(dir_ / name, size);
    }
    // Eight bytes are the header and the first row, while the header promises two rows.
    WriteFile("CUT.ICN", Icon().substr(0, 8));
    // The icon really exists under SUB, so the case with a path in the name shows that the name
    // itself is turned down. The folder has to come first, because a stream does not create it.
    std::filesystem::create_directories(dir_ / "SUB");
    std::ofstream(dir_ / "SUB" / "T.ICN", std::ios::binary) << Icon();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "!" must be the first character of the line for the commands to be read as RIP.
        WriteFile("T.RIP", "!" + c.rip + "\r\n");
        // Enter opens the picture, the first Esc leaves it and the second ends the menu.
        Outcome run = Play("key Enter\nsnap picture\nkey Esc\nkey Esc\n");
        EXPECT_EQ(run.status, 1) << run.err;
        std::vector<int> picture = Picture("picture");
        // A case without a snapshot ends the whole test, so the cases after it are not run.
        ASSERT_FALSE(picture.empty());
        for (const Probe& p : c.probes) {
            if (p.box) {
                // Comparing with `present` lets one check serve both the colours that must appear
                // and those that must not.
                EXPECT_EQ(InBox(picture, p), p.present) << "colour " << p.colour << " in " << p.x
                                                        << "," << p.y << "-" << p.x1 << "," << p.y1;
            } else {
                EXPECT_EQ(At(picture, p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
            }
        }
    }
}

// The extent of the pixels of one colour.
struct Extent {
    // Starts inside out, so the first pixel found sets all four sides, and `right` stays -1 when
    // the colour is absent.
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
};

Extent ExtentOf(const std::vector<int>& picture, int colour) {
    Extent e;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (At(picture, x, y) == colour) {
                // Both sides are updated for each pixel, since a single pixel can be the leftmost
                // and the rightmost at once.
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
            }
    return e;
}

// Checks only the shape of the text: nine characters in a row are wider than tall, and turned they
// are taller than wide.
TEST_F(Drawing, EveryFontInBothDirections) {
    WriteFile("KOLTRIP.DAT", CollectionFile({{"T", "test"}}));
    for (int font = 0; font <= 9; ++font) {
        for (int direction = 0; direction <= 1; ++direction) {
            SCOPED_TRACE("font " + std::to_string(font) + " direction " +
                         std::to_string(direction));
            // Font 9 in direction 1 gives "|Y090102|@5K5KKOLT VIEW".
            WriteFile("T.RIP", "!|c0F|Y" + N(font) + N(direction) + "02|@" + Points({200, 200}) +
                                   "KOLT VIEW\r\n");
            Outcome run = Play("key Enter\nsnap picture\nkey Esc\nkey Esc\n");
            ASSERT_EQ(run.status, 1) << run.err;
            Extent e = ExtentOf(Picture("picture"), 15);
            // Without this check an empty extent would be compared as if it had a size.
            ASSERT_GE(e.right, 0) << "nothing drawn";
            if (direction == 0) {
                EXPECT_GT(e.right - e.left, e.bottom - e.top);
            } else {
                EXPECT_GT(e.bottom - e.top, e.right - e.left);
            }
        }
    }
}

// All three pictures are shown in a single run, because the colour is carried over inside the
// running program.
TEST_F(Drawing, ThePixelColourCarriesOverToTheNextPicture) {
    WriteFile("KOLTRIP.DAT", CollectionFile({{"A", "a"}, {"B", "b"}, {"C", "c"}}));
    // The pixel falls inside the red square, so colour 0 proves that it was drawn; an undrawn one
    // would read 4.
    WriteFile("A.RIP", "!" + kRedSquare + "|X0505\r\n");
    // Sets colour 14 and draws nothing. A.RIP and C.RIP are identical, so the difference between
    // them can only come from here.
    WriteFile("B.RIP", "!|c0E\r\n");
    WriteFile("C.RIP", "!" + kRedSquare + "|X0505\r\n");
    Outcome run = Play(
        "key Enter\nsnap a\nkey 'x'\nkey Down\nkey Enter\nkey 'x'\nkey Down\n"
        "key Enter\nsnap c\nkey Esc\nkey Esc\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(At(Picture("a"), 5, 5), 0) << "colour 0 before any colour command";
    EXPECT_EQ(At(Picture("c"), 5, 5), 14) << "the colour set in the picture before";
}

// A picture file of 4 GiB or more is read as any other: here its text ends at a Ctrl-Z.
TEST_F(Drawing, APictureOf4GiBOrMoreIsDrawn) {
    WriteFile("KOLTRIP.DAT", CollectionFile({{"T", "test"}}));
    // The Ctrl-Z has to be in place before the file grows, so that the zeros added behind it are
    // not part of the picture.
    WriteFile("T.RIP", "!|c0E|X0505\r\n\x1a");
    std::filesystem::resize_file(dir_ / "T.RIP", 5ull << 30);
    Outcome run = Play("key Enter\nsnap picture\nkey Esc\nkey Esc\n");
    EXPECT_EQ(run.status, 1) << run.err;
    std::vector<int> picture = Picture("picture");
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(At(picture, 5, 5), 14);
}

TEST_F(Drawing, AnIconThatCannotBeReadEndsWithTheErrorReport) {
    WriteFile("KOLTRIP.DAT", CollectionFile({{"T", "test"}}));
    // A folder under the icon's name: the name is found but its contents can't be read, unlike the
    // missing icon, which is just named on the screen.
    std::filesystem::create_directories(dir_ / "DIR.ICN");
    WriteFile("T.RIP", "!|1I" + Points({50, 50}) + "00000DIR.ICN\r\n");
    Outcome run = Play("key Enter\nkey Esc\nkey Esc\n");
    // The other runs end with 1, so a higher status tells the error ending from the normal one.
    EXPECT_GT(run.status, 1) << run.err;
    // 80 columns by 25 rows, with two bytes for each cell, are 4000 bytes.
    EXPECT_EQ(Snap("exit").size(), 4000u) << "the report is on the text screen";
}

}  // namespace
}  // namespace ripview_test
