// The menu from the outside: the lists, the highlight, the keys, the messages, the aborts
// and the exit code, on small fixture folders.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>

#include "ripview/screens.h"
#include "ripview/uncrunch.h"
#include "viewer_run.h"

using namespace ripview;

namespace ripview_test {
namespace {

// These are the code page 437 arrowheads that stand on both sides of the highlighted name, in
// columns 15 and 30.
constexpr char kLeftMarker = 16, kRightMarker = 17;
constexpr uint8_t kMarkerAttr = 0x07;
// Bit 7 of a text attribute is blink and the low nibble 4 is red, so 0x84 is red on black,
// blinking.
constexpr uint8_t kBlinkingRed = 0x84;
// Colour 0F is 15, and the line's four base-36 pairs 00 00 0Z 00 run it from (0,0) to (35,0). A
// test can therefore look for colour 15 at a pixel of the top row.
constexpr const char* kPicture = "!|c0F|L00000Z00\r\n";

// The leading zero keeps names such as PIC01 and PIC12 at five characters, the width the tests
// read back from column 17. That holds for numbers up to 99.
std::string Two(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

std::vector<std::pair<std::string, std::string>> Entries(int count) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 1; i <= count; ++i) entries.push_back({"PIC" + Two(i), "picture " + Two(i)});
    return entries;
}

// Text already at or over the width comes back whole, so a caller that needs an exact width must
// cut it as well. The comparison comes before the subtraction because size_t would wrap below
// zero.
std::string Pad(const std::string& text, size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// The result has the layout of a text snap: character then attribute for each cell, 160 bytes for
// a row of 80. That lets a test compare whole rows with substr.
std::string Decoded(const uint8_t* data, unsigned length) {
    std::array<uint8_t, kScreenCells * 2> cells{};
    UncrunchScreen(data, length, cells.data(), 0);
    return std::string(cells.begin(), cells.end());
}

using Menu = ViewerRun;

// The bar moves between rows 16 and 20, and past those rows the list scrolls under it. With twelve
// entries, 14 Downs use four to reach row 20 and seven to scroll to PIC08 as the first name; the
// last three do nothing. From that end, five Ups use four to reach row 16 and one to scroll back
// to PIC07.
TEST_F(Menu, TheHighlightMovesScrollsAndStopsAtTheEnds) {
    struct Case {
        const char* name;
        int entries;
        const char* keys;
        int bar_row;
        const char* first_shown;  // the name on row 16
        const char* chosen;       // the description of the entry Enter takes
    };
    // P and H are in the table because their character codes, 0x50 and 0x48, equal the scan codes
    // of the Down and Up arrows.
    const Case cases[] = {
        {"empty list: the markers stay on row 16", 0, "key Down\nkey Up\n", 16, "", ""},
        {"three: Down stops on the last", 3, "key Down x5\n", 18, "PIC01", "picture 03"},
        {"three: Up stops on the first", 3, "key Down x2\nkey Up x5\n", 16, "PIC01", "picture 01"},
        {"five: Down stops on row 20", 5, "key Down x9\n", 20, "PIC01", "picture 05"},
        {"six: Down on row 20 scrolls by one", 6, "key Down x5\n", 20, "PIC02", "picture 06"},
        {"six: Down on the last entry does nothing", 6, "key Down x9\n", 20, "PIC02", "picture 06"},
        {"six: Up on row 16 scrolls back by one", 6, "key Down x5\nkey Up x5\n", 16, "PIC01",
         "picture 01"},
        {"six: Up on the first entry does nothing", 6, "key Down x5\nkey Up x9\n", 16, "PIC01",
         "picture 01"},
        {"twelve: to the end", 12, "key Down x14\n", 20, "PIC08", "picture 12"},
        {"twelve: back to the start", 12, "key Down x11\nkey Up x5\n", 16, "PIC07", "picture 07"},
        {"typed P and H act as Down and Up", 6, "key 'P'\nkey 'P'\nkey 'H'\n", 17, "PIC01",
         "picture 02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("KOLTRIP.DAT", CollectionFile(Entries(c.entries)));
        // No picture files are written, so Enter reports a missing file on the bar's row. The 'x'
        // dismisses that message, and the snap after it shows the description again, which tells
        // which entry was chosen.
        Outcome run = Play(std::string(c.keys) +
                           "snap moved\nkey Enter\nsnap missing\nkey 'x'\nsnap back\nkey Esc\n");
        EXPECT_EQ(run.status, 1) << run.err;
        std::string moved = Snap("moved");
        EXPECT_EQ(Text(moved, 15, c.bar_row, 1), std::string(1, kLeftMarker));
        EXPECT_EQ(Text(moved, 30, c.bar_row, 1), std::string(1, kRightMarker));
        EXPECT_EQ(Attr(moved, 15, c.bar_row), kMarkerAttr);
        for (int row = 16; row <= 20; ++row) {
            if (row == c.bar_row) continue;
            // A row fails only when both the glyph and the highlight attribute are there; either
            // one alone is not taken as a leftover marker.
            EXPECT_FALSE(Text(moved, 15, row, 1)[0] == kLeftMarker &&
                         Attr(moved, 15, row) == kMarkerAttr)
                << "a marker left on row " << row;
        }
        // For the empty list this expects five spaces, so nothing may be shown where the first
        // name would stand.
        EXPECT_EQ(Text(moved, 17, 16, 5), Pad(c.first_shown, 5).substr(0, 5));
        std::string missing = Snap("missing");
        // The check covers 33 columns, so the padding also proves that no tail of the description
        // is left behind the shorter message.
        EXPECT_EQ(Text(missing, 34, c.bar_row, 33), Pad("File not Found!!!", 33));
        EXPECT_EQ(Attr(missing, 34, c.bar_row), kBlinkingRed);
        EXPECT_EQ(Text(Snap("back"), 34, c.bar_row, 33), Pad(c.chosen, 33));
    }
}

TEST_F(Menu, TheListIsDrawnInItsColours) {
    WriteFile("KOLTRIP.DAT", CollectionFile(Entries(3)));
    Play("snap list\nkey Esc\n");
    std::string list = Snap("list");
    EXPECT_EQ(Text(list, 15, 17, 7), "  PIC02");
    // The mask keeps the foreground colour and leaves out the background and blink bits, which
    // this test does not fix.
    EXPECT_EQ(Attr(list, 17, 17) & 0x0F, 13);
    // Byte 0xFE is the small square of code page 437. It has a colour of its own, 5, while the
    // description two columns on has the name's colour, 13.
    EXPECT_EQ(Text(list, 32, 17, 12), "\xfe picture 02");
    EXPECT_EQ(Attr(list, 32, 17) & 0x0F, 5);
    EXPECT_EQ(Attr(list, 34, 17) & 0x0F, 13);
    EXPECT_EQ(Text(list, 4, 11, 5), "v1.22");
    EXPECT_EQ(Attr(list, 4, 11) & 0x0F, 15);
}

TEST_F(Menu, CtrlGIsIgnored) {
    WriteFile("KOLTRIP.DAT", CollectionFile({{"A", "a"}}));
    WriteFile("A.RIP", kPicture);
    // The high byte 0x22 is the scan code of the G key and the low byte 7 is the character Ctrl-G.
    // A.RIP exists, so a key wrongly taken as Enter would leave the menu and show the picture.
    Outcome run = Play("key 0x2207\nsnap after\nkey Esc\n");
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string after = Snap("after");
    // A text snap is 80 × 25 cells of two bytes, 4000 in all. The assertion stops the test before
    // Attr looks for a cell in something of another size.
    ASSERT_EQ(after.size(), 4000u) << "still in the text menu";
    EXPECT_EQ(Attr(after, 15, 16), kMarkerAttr);
}

TEST_F(Menu, HelpCoversTheTopAndF2BringsTheMainScreenBack) {
    WriteFile("KOLTRIP.DAT", CollectionFile(Entries(3)));
    Play("key Down\nkey F1\nsnap help\nkey F2\nsnap main\nkey Esc\n");
    const std::string help = Snap("help");
    const std::string box = Decoded(HelpScreen, HelpScreenLength);
    // Eleven full rows must equal the help box in characters and colours. For the main screen
    // below, ten are compared, because row 11 also carries the version text, which has its own
    // check.
    EXPECT_EQ(help.substr(0, 11 * 160), box.substr(0, 11 * 160));
    EXPECT_EQ(Text(help, 17, 18, 5), "PIC03") << "the list is drawn again";
    EXPECT_EQ(Attr(help, 15, 17), kMarkerAttr) << "the highlight stays";
    const std::string main = Snap("main");
    const std::string art = Decoded(MainScreen, MainScreenLength);
    EXPECT_EQ(main.substr(0, 10 * 160), art.substr(0, 10 * 160));
    EXPECT_EQ(Text(main, 4, 11, 5), "v1.22");
    EXPECT_EQ(Attr(main, 15, 17), kMarkerAttr) << "F2 in the collection keeps the highlight";
}

TEST_F(Menu, F3ListsTheDirectoryAndF2GoesBack) {
    WriteFile("KOLTRIP.DAT", CollectionFile(Entries(3)));
    WriteFile("ONE.RIP", kPicture);
    WriteFile("two.rip", kPicture);
    WriteFile("NOTES.TXT", "x");
    Play(
        "key Down\nkey F3\nsnap files\nkey Down\nkey F3\nsnap again\nkey F2\nsnap back\n"
        "key Esc\n");
    const std::string files = Snap("files");
    // A set is compared because directory order is not fixed. The names must also come out in
    // capitals and padded to eight columns, and the blank row 18 shows that NOTES.TXT was passed
    // over.
    std::set<std::string> names = {Text(files, 17, 16, 8), Text(files, 17, 17, 8)};
    EXPECT_EQ(names, (std::set<std::string>{"ONE.RIP ", "TWO.RIP "}));
    EXPECT_EQ(Text(files, 17, 18, 8), "        ");
    EXPECT_EQ(Text(files, 34, 16, 2), "  ");
    EXPECT_EQ(Attr(files, 15, 16), kMarkerAttr) << "switching lists resets the highlight";
    EXPECT_EQ(Attr(Snap("again"), 15, 17), kMarkerAttr) << "F3 in the directory keeps it";
    const std::string back = Snap("back");
    EXPECT_EQ(Text(back, 17, 18, 5), "PIC03");
    EXPECT_EQ(Attr(back, 15, 16), kMarkerAttr);
}

// The bar starts on entry 1, so 99 Downs reach entry 100 and the last two would bring a 101st or
// 102nd name into view if the list held one. Names up to F102.RIP fit the eight columns read here,
// so different files cannot look alike.
TEST_F(Menu, TheDirectoryListHoldsAtMost100Files) {
    WriteFile("KOLTRIP.DAT", CollectionFile(Entries(1)));
    for (int i = 0; i < 103; ++i) WriteFile("F" + std::to_string(i) + ".RIP", kPicture);
    std::string script = "key F3\nsnap s0\n";
    for (int k = 1; k <= 101; ++k) script += "key Down\nsnap s" + std::to_string(k) + "\n";
    Outcome run = Play(script + "key Esc\n");
    EXPECT_EQ(run.status, 1) << run.err;
    std::set<std::string> seen;
    for (int row = 16; row <= 20; ++row) seen.insert(Text(Snap("s0"), 17, row, 8));
    for (int k = 1; k <= 101; ++k) {
        // After k Downs the bar is on row 16 + k until it reaches row 20, where each further name
        // scrolls in. Repeated names collapse in the set, so its size is the number of distinct
        // files listed.
        seen.insert(Text(Snap("s" + std::to_string(k)), 17, std::min(16 + k, 20), 8));
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST_F(Menu, AnEmptyDirectoryFallsBackToTheCollection) {
    WriteFile("KOLTRIP.DAT", CollectionFile(Entries(2)));
    // The 'x' answers the message, and the menu then shows the collection without a further F2.
    Play("key F3\nsnap none\nkey 'x'\nsnap back\nkey Esc\n");
    const std::string none = Snap("none");
    EXPECT_EQ(Text(none, 15, 16, 25), "NO RiP FiLES iN DiRECTORY");
    EXPECT_EQ(Attr(none, 15, 16), 0x0E);
    const std::string back = Snap("back");
    EXPECT_EQ(Text(back, 17, 17, 5), "PIC02");
    EXPECT_NE(Text(back, 4, 11, 5), "v1.22") << "the version waits for the next full redraw";
}

TEST_F(Menu, NamesAreFilesOfThisDirectoryOnly) {
    namespace fs = std::filesystem;
    // UP.RIP is put in the folder itself, in SUB and in the parent, so a name that was followed as
    // a path would find a real file. The wildcards likewise have a file they could match.
    WriteFile("UP.RIP", kPicture);
    fs::create_directories(dir_ / "SUB");
    std::ofstream(dir_ / "SUB" / "UP.RIP") << kPicture;
    std::ofstream(dir_.parent_path() / "UP.RIP") << kPicture;
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"UP", "found"},        {"..\\UP.RIP", "parent"}, {"../UP.RIP", "parent"},
        {"SUB\\UP.RIP", "sub"}, {"SUB/UP.RIP", "sub"},    {"C:UP.RIP", "drive"},
        {"U?.RIP", "wildcard"}, {"*", "wildcard"},        {"up.rip", "any case"},
    };
    WriteFile("KOLTRIP.DAT", CollectionFile(entries));
    std::string script = "key Enter\nsnap e1\nkey Esc\n";
    for (int i = 2; i <= 9; ++i) {
        // For entries 2 to 8 the 'x' dismisses the message; for entry 9 it has to close the
        // picture, so that the final Esc reaches the menu.
        script += "key Down\nkey Enter\nsnap e" + std::to_string(i) + "\nkey 'x'\n";
    }
    script += "key Esc\n";
    Outcome run = Play(script);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_FALSE(Picture("e1").empty()) << "a plain name opens the picture";
    for (int i = 2; i <= 8; ++i) {
        // Entry i is on row 15 + i up to entry 5 on row 20; later entries scroll in on that same
        // row.
        int row = std::min(16 + i - 1, 20);
        EXPECT_EQ(Text(Snap("e" + std::to_string(i)), 34, row, 17), "File not Found!!!")
            << entries[i - 1].first;
    }
    EXPECT_FALSE(Picture("e9").empty()) << "names match in any case";
}

TEST_F(Menu, AnArrowThatEndsAPictureActsInTheMenu) {
    WriteFile("KOLTRIP.DAT", CollectionFile({{"A", "a"}, {"B", "b"}, {"C", "c"}}));
    WriteFile("A.RIP", kPicture);
    // Down is pressed once, while the picture is showing, yet the highlight must end on row 17.
    // The key that closes the picture is thus handed on to the menu.
    Outcome run = Play("key Enter\nsnap picture\nkey Down\nsnap menu\nkey Esc\n");
    EXPECT_EQ(run.status, 1) << run.err;
    std::vector<int> picture = Picture("picture");
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(At(picture, 20, 0), 15);
    EXPECT_EQ(Attr(Snap("menu"), 15, 17), kMarkerAttr);
}

TEST_F(Menu, EscEndsWithTheBannerAndExitCode1) {
    WriteFile("KOLTRIP.DAT", CollectionFile(Entries(1)));
    Outcome run = Play("key Esc\n");
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string screen = Snap("exit");
    // The script takes no snap called "exit"; the text is what the run leaves on the screen when
    // it ends.
    EXPECT_EQ(Text(screen, 1, 1, 28), " v1.22         VIEWER       ");
    EXPECT_EQ(Text(screen, 37, 1, 4), "KOLT");
    // All four attributes have background 1, blue; the foregrounds are 0, 9, 15 and 11.
    EXPECT_EQ(Attr(screen, 1, 1), 0x10);
    EXPECT_EQ(Attr(screen, 12, 1), 0x19);
    EXPECT_EQ(Attr(screen, 37, 1), 0x1F);
    EXPECT_EQ(Attr(screen, 80, 1), 0x1B);
    EXPECT_EQ(Text(screen, 1, 2, 80), std::string(80, ' '));
}

TEST_F(Menu, AbortMessages) {
    struct Case {
        const char* name;
        bool write;
        std::string contents;
        const char* message;
    };
    // The first character of the file sets the count by its code: 33 means one entry and 36 two.
    // "7" is 55, which 3 does not divide, and 0x1B is 27, which 3 divides but which lies below 30.
    // A name line must end in that character once and a description line with text twice.
    const Case cases[] = {
        {"no data file", false, "", "DATA FILE NOT FOUND...ABORTING..."},
        {"marker not a multiple of 3", true, "7\r\n", "INVALID DATA FILE FORMAT...ABORTING..."},
        {"empty file", true, "", "INVALID DATA FILE FORMAT...ABORTING..."},
        {"marker below 30", true, "\x1b\r\n", "INVALID DATA FILE FORMAT...ABORTING..."},
        {"name without its marker", true, "!\r\nA\r\nd!!\r\n",
         "INVALID DATA FILE FORMAT...ABORTING..."},
        {"description with one marker", true, "!\r\nA!\r\nd!\r\n",
         "INVALID DATA FILE FORMAT...ABORTING..."},
        {"second entry broken", true, "$\r\nA$\r\nd$$\r\nB\r\ne$$\r\n",
         "INVALID DATA FILE FORMAT...ABORTING..."},
        {"fewer lines than the count", true, "$\r\nA$\r\nd$$\r\n",
         "INVALID DATA FILE FORMAT...ABORTING..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by the cases, so the previous case's file has to go before a case
        // that expects none.
        std::filesystem::remove(dir_ / "KOLTRIP.DAT");
        if (c.write) WriteFile("KOLTRIP.DAT", c.contents);
        Outcome run = Play("snap abort\nkey 'x'\n");
        EXPECT_EQ(run.status, 1) << run.err;
        const std::string abort = Snap("abort");
        const std::string message = c.message;
        // The message is centred in 76 columns, and an odd space goes to the left. The 33
        // characters of the first message give (76 - 33 + 1) / 2 = 22 spaces before and 21 after;
        // the 38 of the other give 19 on both sides.
        const size_t before = (76 - message.size() + 1) / 2;
        EXPECT_EQ(Text(abort, 1, 1, 76), std::string(before, ' ') + message +
                                             std::string(76 - before - message.size(), ' '));
        EXPECT_EQ(Attr(abort, 1, 1), kBlinkingRed);
        EXPECT_EQ(Text(Snap("exit"), 2, 1, 5), "v1.22");
    }
}

TEST_F(Menu, CollectionEdgesThatAreValid) {
    // "$" is 36: two entries. The first has an empty description, the second an empty name.
    WriteFile("KOLTRIP.DAT", "$ ignored\r\nA$\r\n$$\r\n$\r\nonly a description$$\r\nextra\r\n");
    // The rest of the first line and the lines after the last counted entry must not matter. Enter
    // is pressed on the nameless second entry; the first Esc answers its message and the second
    // leaves the menu.
    Outcome run = Play("snap list\nkey Down\nkey Enter\nsnap missing\nkey Esc\nkey Esc\n");
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string list = Snap("list");
    EXPECT_EQ(Text(list, 16, 16, 3), " A ");
    EXPECT_EQ(Text(list, 34, 16, 3), "   ");
    EXPECT_EQ(Text(list, 34, 17, 18), "only a description");
    EXPECT_EQ(Text(Snap("missing"), 34, 17, 17), "File not Found!!!") << "\".RIP\" is not opened";
}

TEST_F(Menu, APictureThatCannotBeReadEndsWithTheErrorReport) {
    // A folder with a picture's name is found by the lookup but cannot be read as a file, which
    // leads to the error report instead of "File not Found!!!".
    std::filesystem::create_directories(dir_ / "DIR.RIP");
    WriteFile("KOLTRIP.DAT", CollectionFile({{"DIR", "a folder"}}));
    Outcome run = Play("key Enter\nkey Esc\nkey Esc\n");
    // A normal end gives 1, so a higher status marks a runtime error, and the report must show
    // that same number.
    EXPECT_GT(run.status, 1) << run.err;
    const std::string screen = Snap("exit");
    EXPECT_EQ(screen.size(), 4000u) << "the report is on the text screen";
    std::string all;
    // The rows are joined without separators, so the report is found on whichever row it stands.
    for (int y = 1; y <= 25; ++y) all += Text(screen, 1, y, 80);
    EXPECT_NE(all.find("Runtime error " + std::to_string(run.status) + " at 0000:0000."),
              std::string::npos);
}

// A headless run whose key script ends while the menu waits ends with 124, after the
// viewer has read its collection file (the platform's clean-up at the end once crashed).
TEST_F(Menu, AUsedUpKeyScriptEndsTheRunWith124) {
    WriteFile("KOLTRIP.DAT", CollectionFile(Entries(3)));
    // The script waits but presses nothing, so the menu never gets the Esc that would end the run
    // with 1.
    Outcome run = Play("wait 100\n");
    EXPECT_EQ(run.status, 124) << run.err;
    EXPECT_NE(run.err.find("key script is used up"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace ripview_test
