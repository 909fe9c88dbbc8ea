// The artview program from the outside, headless, over folders made for each test: the
// browse loop, the drive entries and the path field, the dispatch of each SAUCE type, the
// tagger writing a record (or nothing), the direct player, a drive that is not ready, the
// entry limit and the screens stored in the program file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

// 80 columns by 25 rows, two bytes a cell: the character, then its attribute. The same layout
// serves the snapshots of a 25-row screen and the screens stored in the program file, so the two
// can be compared byte for byte.
constexpr int kScreenBytes = 4000;
constexpr size_t kTrailerBytes = 12;  // after the screens: "SCRN" and their length in eight digits

// A SAUCE record as it follows the art: the mark, then 128 bytes.
std::string Record(int datatype, int filetype, int tinfo1 = 0, int tinfo2 = 0, int32_t filesize = 0,
                   const std::string& title = "", const std::string& author = "") {
    // Starts as all zeros, and each replace below puts in as many bytes as it takes out, so the
    // record stays 128 bytes long. A title of 35 characters fills offsets 7 to 41, right up to the
    // author at 42; a longer one would be overwritten there.
    std::string r(128, '\0');
    r.replace(0, 7, "SAUCE00");
    r.replace(7, title.size(), title);
    r.replace(42, author.size(), author);
    // Numbers are stored low byte first: a filesize of 320 (0x140) becomes 0x40, 0x01, 0, 0. The
    // two tinfo values follow the same order in two bytes each.
    for (int i = 0; i < 4; ++i) r[90 + i] = static_cast<char>(filesize >> (8 * i));
    r[94] = static_cast<char>(datatype);
    r[95] = static_cast<char>(filetype);
    r[96] = static_cast<char>(tinfo1 & 0xFF);
    r[97] = static_cast<char>(tinfo1 >> 8);
    r[98] = static_cast<char>(tinfo2 & 0xFF);
    r[99] = static_cast<char>(tinfo2 >> 8);
    // The mark in front shifts the record's offsets by one in the returned string: the data type
    // at 94 is found at 95. Tests that index a written file add this 1 and the length of the art.
    return "\x1a" + r;
}

// An XBin picture 80 columns wide and one row high of `text` in light grey, without a font
// or palette of its own.
std::string XBin(const std::string& text) {
    // The bytes are joined one by one because a zero byte inside a literal would end the string
    // there. Width and height are low byte first: 0x50, 0x00 is 80 and 0x01, 0x00 is 1.
    std::string x = std::string("XBIN\x1a") + '\x50' + '\0' + '\x01' + '\0' + '\x10' + '\0';
    // Text shorter than the row is filled up with blanks, and anything past 80 characters is
    // dropped, so the cell data matches the header's size.
    for (size_t i = 0; i < 80; ++i) x += std::string(1, i < text.size() ? text[i] : ' ') + '\x07';
    return x;
}

// Gives each test a folder tree of its own: c_ is the folder the program runs in, and the
// snapshots go beside it, where the browser does not list them. A test writes its files, calls Run
// with a key script, then reads the screens back by snapshot name. A later Run that uses the same
// name replaces that snapshot.
class Artview : public ::testing::Test {
   protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time apart. Whatever
        // an earlier run left under the same name is removed before use.
        top_ = fs::temp_directory_path() /
               ("artview-prog-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(top_);
        c_ = top_ / "c";
        fs::create_directories(c_);
    }
    void TearDown() override {
        // Read-only fixtures must be writable again to be removed.
        for (const auto& entry : fs::recursive_directory_iterator(top_))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(top_);
    }

    // Makes the folders in the name first, so "ART/DEEP.ANS" works in an empty c_. The stream is a
    // temporary and closes at the end of the statement, so the bytes are in the file before the
    // program starts.
    void Write(const std::string& name, const std::string& bytes) {
        fs::create_directories((c_ / name).parent_path());
        std::ofstream(c_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Read(const std::string& name) const { return read_file(c_ / name); }

    // Each line of keys is one step, carried out in order; "snap NAME" is what Snap and Text read
    // later. env_ is copied here, so a test has to set it before the call.
    test_support::RunResult Run(const std::string& keys, std::vector<std::string> args = {},
                                std::optional<std::string> drives = std::nullopt,
                                long size_limit = 0) {
        test_support::RunOptions o;
        o.program = test_support::pack_program("artview");
        o.dir = c_;
        o.snaps = top_ / "snaps";
        o.keys = keys;
        o.args = std::move(args);
        o.drives = drives;
        o.file_size_limit = size_limit;
        o.env = env_;
        o.timeout_seconds = 60;
        return test_support::run_program(o);
    }

    std::string Snap(const std::string& name) const {
        return read_file(top_ / "snaps" / (name + ".bin"));
    }
    std::string Text(const std::string& name) const {
        return read_file(top_ / "snaps" / (name + ".txt"));
    }
    // Columns from..to (from 1) of a row of a snapshot, as code page 437 bytes.
    std::string Row(const std::string& snap, int row, int from = 1, int to = 80) const {
        const std::string bin = Snap(snap);
        std::string s;
        // The cell at a row and column starts at ((row - 1) * 80 + column - 1) * 2, so row 2,
        // column 1 is at byte 160. A snapshot of any other size, such as one of 50 rows, gives an
        // empty string, which the tests that expect text then report.
        for (int x = from; x <= to && bin.size() == kScreenBytes; ++x)
            s += bin[((row - 1) * 80 + x - 1) * 2];
        return s;
    }
    // Takes the column before the row, the other way round from Row. A snapshot of the wrong size
    // gives 0, a value no test here expects as a colour.
    uint8_t Attr(const std::string& snap, int column, int row) const {
        const std::string bin = Snap(snap);
        return bin.size() == kScreenBytes
                   ? static_cast<uint8_t>(bin[((row - 1) * 80 + column - 1) * 2 + 1])
                   : 0;
    }
    // The browser's list rows, trimmed.
    std::vector<std::string> List(const std::string& snap) const {
        std::vector<std::string> rows;
        for (int row = 18; row <= 22; ++row) {
            std::string s = Row(snap, row, 5, 75);
            // On a row of blanks nothing is found, and npos + 1 wraps to 0, so the whole string is
            // erased and the entry becomes "".
            s.erase(s.find_last_not_of(' ') + 1);
            rows.push_back(s);
        }
        return rows;
    }
    // Columns 22 to 75 are the 54 of the path field. They are not trimmed, so characters left over
    // from a longer path show up in a comparison.
    std::string Path(const std::string& snap) const { return Row(snap, 16, 22, 75); }

    fs::path top_, c_;
    std::vector<std::pair<std::string, std::string>> env_;
};

// s must not be longer than width: the subtraction is unsigned and would wrap to a huge count.
// Padded("C:\\", 54) is 3 characters and 51 blanks.
std::string Padded(const std::string& s, size_t width) {
    return s + std::string(width - s.size(), ' ');
}

TEST_F(Artview, IntoASubfolderAndBack) {
    fs::create_directories(c_ / "ART");
    Write("ART/PIECE.ANS", "x");
    const auto r =
        Run("snap root\nkey Down\nkey Enter\nsnap art\nkey Down\nkey Enter\nsnap back\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(List("root"), (std::vector<std::string>{"C:", "ART\\", "", "", ""}));
    EXPECT_EQ(Path("root"), Padded("C:\\", 54));
    EXPECT_EQ(List("art"), (std::vector<std::string>{"C:", "..\\", "PIECE.ANS", "", ""}));
    EXPECT_EQ(Path("art"), Padded("C:\\ART", 54));
    EXPECT_EQ(Path("back"), Padded("C:\\", 54)) << "a shorter path leaves no old characters";
}

TEST_F(Artview, EveryDriveIsListedAndADriveEntryMakesItCurrent) {
    fs::create_directories(top_ / "d");
    std::ofstream(top_ / "d" / "ON_D.BIN") << "x";
    // The drive list is LETTER=folder pairs joined by commas. Two drives put two entries at the
    // head of the list, which is why the file on D: is expected at index 2.
    const std::string drives = "C=" + c_.string() + ",D=" + (top_ / "d").string();
    const auto r = Run("snap list\nkey Down\nkey Enter\nsnap d\nkey Esc\n", {}, drives);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(List("list")[0], "C:");
    EXPECT_EQ(List("list")[1], "D:");
    EXPECT_EQ(Path("d"), Padded("D:\\", 54));
    EXPECT_EQ(List("d")[2], "ON_D.BIN");
}

// Paths of every length show their first 54 characters: 80 as well as 81 and far more.
TEST_F(Artview, APathLongerThan54ColumnsIsCutThere) {
    for (const size_t length : {56, 80, 81, 200}) {
        SCOPED_TRACE(length);
        // "C:" and folders of up to eight letters, each after a backslash.
        std::string dos = "C:";
        fs::path host = c_;
        for (char letter = 'A'; dos.size() < length; ++letter) {
            // Each pass uses one column for the backslash and up to eight for the name: for 80,
            // eight full folders take 72 columns after "C:", and the last six hold a backslash and
            // five letters. With ten columns left, eight letters would leave room for a bare
            // backslash only, so the name gets seven and the last folder one.
            size_t name = std::min<size_t>(8, length - dos.size() - 1);
            if (length - dos.size() - 1 - name == 1) --name;  // never a last folder of no name
            const std::string part(name, letter);
            dos += "\\" + part;
            host /= part;
        }
        // Confirms the length built above, since the cases on both sides of 80 mean nothing if it
        // is off by one.
        ASSERT_EQ(dos.size(), length);
        fs::create_directories(host);
        const auto r = Run("snap deep\nkey Esc\n", {host.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Path("deep"), dos.substr(0, 54));
        EXPECT_EQ(Attr("deep", 22, 16), 0x0F);
    }
}

TEST_F(Artview, AFolderOnTheCommandLineThatIsNotThere) {
    const auto r = Run("key Esc\n", {(c_ / "missing").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("missing"), std::string::npos) << r.err;
    // A name that would set the terminal's title and start a line of its own is quoted.
    const auto hostile = Run("key Esc\n", {"x\x1b]2;pwned\x07\nartview: ok"});
    EXPECT_EQ(hostile.status, 2);
    // The whole of the error output is compared, so one raw control byte or a second line would
    // fail the test.
    EXPECT_EQ(hostile.err,
              "artview: \"x\\x1b]2;pwned\\a\\nartview: ok\": No such file or directory\n");
}

// "artview FILE": that file as a pick in the browser shows it, over the start screen, then
// the exit screen once the viewer is left; no more keys than the viewer's own.
TEST_F(Artview, OneFileFromTheCommandLine) {
    const std::string program = read_file(test_support::pack_program("artview"));
    ASSERT_GT(program.size(), 2u * kScreenBytes + kTrailerBytes);
    // Counted back from the end of the file: the trailer, the exit screen, then the start screen.
    // The sizes are unsigned, so the check above has to come first or a short file would wrap the
    // offset.
    const size_t screens = program.size() - kTrailerBytes - 2 * kScreenBytes;
    // One row is 80 cells of two bytes, so these 160 bytes are the top row of the start screen.
    const std::string start_row = program.substr(screens, 160);
    struct Case {
        const char* name;
        const char* file;  // written below the run's folder
        std::string bytes;
        std::string arg;   // as given on the command line
        const char* keys;  // after the first snapshot, up to the end
        const char* shows;
        int row;
    };
    // Row 6 is where a message box or the form puts its first line; the other rows are where the
    // art itself lands. In the animation BS steps back over the x and g takes its place, which
    // turns "movinx" into "moving".
    const Case cases[] = {
        {"ANSI, in the scroller", "ART.ANS", "\x1b[2;3Hansi" + Record(1, 1, 80, 25, 10), "ART.ANS",
         "key Esc\n", "ansi", 2},
        {"a long name, by its alias", "Summer Party.ans", "summer" + Record(1, 1, 80, 25, 6),
         "Summer Party.ans", "key Esc\n", "summer", 1},
        {"a folder below, a full path", "ART/DEEP.ANS", "deep" + Record(1, 1, 80, 25, 4),
         (c_ / "ART/DEEP.ANS").string(), "key Esc\n", "deep", 1},
        {"an animation, played", "PLAY.ANS", "movinx\bg" + Record(1, 2), "PLAY.ANS", "key Esc\n",
         "moving", 1},
        {"RIP is only named", "PIC.ANS", "!|1K" + Record(1, 3, 640, 350), "PIC.ANS", "key Enter\n",
         "File is RIP!", 6},
        {"no record: TagSmith first", "UNTAGGED.ANS", "line one\n", "UNTAGGED.ANS",
         "key Esc\nkey Esc\n", "TagSmith!", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(c_);
        fs::create_directories(c_);
        Write(c.file, c.bytes);
        // The snapshot is the first step, before any key, so it shows that the file opens without
        // a pick in the browser.
        const auto r = Run(std::string("snap shown\n") + c.keys, {c.arg});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(Row("shown", c.row).find(c.shows), std::string::npos) << Text("shown");
        // No script here asks for a snapshot called "exit"; it is there once the program has
        // ended. The exit screen is the second of the two stored ones, hence the step of one
        // screen.
        EXPECT_EQ(Snap("exit"), program.substr(screens + kScreenBytes, kScreenBytes));
        // Also covers the untagged file: its first Esc leaves the form, and no record may be added
        // by that.
        EXPECT_EQ(Read(c.file), c.bytes) << "nothing written";
        // The boxes leave the top row uncovered, so it must still equal the stored start screen.
        // Art in a viewer takes the full screen, so those cases are left out.
        if (c.row == 6) {
            EXPECT_EQ(Snap("shown").substr(0, 160), start_row) << "over the start screen";
        }
    }
}

TEST_F(Artview, FilesShowTheirRecordsTitleAndAuthor) {
    const std::string title(35, 'T');
    Write("FULL.ANS", "x" + Record(1, 1, 80, 25, 1, title, "An Author"));
    Write("PLAIN.BIN", "no record");
    Write(".HIDDEN.ANS", "x");
    const auto r = Run("snap list\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto rows = List("list");
    // The name takes 14 columns, the title 35. With the title filled to its last character, the
    // two blanks before the author can only come from the browser. Index 0 is the "C:" entry.
    EXPECT_EQ(rows[1], Padded("FULL.ANS", 14) + title + "  An Author")
        << "all 35 characters, two blanks";
    EXPECT_EQ(rows[2], "PLAIN.BIN");
    EXPECT_EQ(rows[3], "") << "a hidden file is not listed";
}

// Each row of the dispatch table: what the screen shows once the file is picked.
TEST_F(Artview, EachTypeGoesToItsViewer) {
    struct Case {
        const char* name;
        std::string file;
        const char* shows;  // on the screen's top row, or in the message box
        int row;
    };
    // The BS byte tells the two kinds of viewer apart. A buffered one keeps it as a character in
    // its own cell, so "ascii\b!" reads back unchanged; a played file moves the cursor back, so
    // "avatarx\b!" ends as "avatar!". The binary text is 6 + 314 = 320 bytes, the size its record
    // states.
    const Case cases[] = {
        {"ASCII is buffered: BS is a glyph", "ascii\b!" + Record(1, 0, 80, 25, 7), "ascii\b!", 1},
        {"ANSI is buffered", "\x1b[2;3Hansi\b!" + Record(1, 1, 80, 25, 13), "ansi\b!", 2},
        {"an animation is played: BS steps back", "\x1b[2;3Hmovinx\bg" + Record(1, 2), "moving", 2},
        {"RIP is only named", "!|1K" + Record(1, 3, 640, 350), "File is RIP!", 6},
        {"PCBoard is in the scroller, its codes read", "@X0Fpcb\x1b!@X1E" + Record(1, 4),
         "pcb\x1b!", 1},
        {"TundraDraw is in the scroller", "\x18TUNDRA24tnd" + Record(1, 8), "tnd", 1},
        {"XBin is in the scroller", XBin("xbin") + Record(6, 0), "xbin", 1},
        {"Avatar is played", "avatarx\b!" + Record(1, 5), "avatar!", 1},
        {"a character type past the list is played", "otherx\b!" + Record(1, 9), "other!", 1},
        {"binary text",
         std::string("b\x07i\x07n\x07", 6) + std::string(314, '\0') + Record(5, 80, 0, 0, 320),
         "bin", 1},
        {"no type is shown as its name says, as if untagged", "none" + Record(0, 0), "none", 1},
        {"graphics cannot be shown", "gif" + Record(2, 0), "Can't display file!", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(c_);
        fs::create_directories(c_);
        // The name stays the same for all cases, so the record alone accounts for the different
        // outcomes. Only the record without a type falls back on .ANS.
        Write("ART.ANS", c.file);
        // One script serves both outcomes: Enter closes a message box, and Esc leaves a viewer and
        // then the browser.
        const auto r = Run("key Down\nkey Enter\nsnap shown\nkey Enter\nkey Esc\nkey Esc\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(Row("shown", c.row).find(c.shows), std::string::npos) << Text("shown");
    }
}

TEST_F(Artview, AfterAViewerTheStartScreenIsBackWithTheSameEntryHighlighted) {
    Write("A.ANS", "first" + Record(1, 1));
    Write("B.ANS", "second" + Record(1, 1));
    const auto r = Run("snap before\nkey Down x2\nkey Enter\nkey Esc\nsnap after\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Row("after", 1, 1, 80), Row("before", 1, 1, 80)) << "the start screen is drawn again";
    EXPECT_EQ(Path("after"), Path("before"));
    // The list starts at row 18 with "C:", so A.ANS is on row 19 and B.ANS, two Downs away, on row
    // 20. 0x70 is the highlight, 0x0F an ordinary entry.
    EXPECT_EQ(Attr("after", 5, 20), 0x70) << "B.ANS, the entry picked, is highlighted";
    EXPECT_EQ(Attr("after", 5, 18), 0x0F);
}

TEST_F(Artview, TaggingAnEmptyFileGivesMarkAndRecordOnly) {
    Write("EMPTY.ANS", "");
    // Enter goes from field to field: the title, two more left empty, then the data type. A data
    // type of 0 ends the form there, so no file type is asked for and fewer keys are needed than
    // in the next test.
    const auto r = Run(
        "key Down\nkey Enter\ntype Nothing\nkey Enter\nkey Enter\nkey Enter\ntype 0\nkey Enter\n"
        "snap shown\nkey Esc\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string file = Read("EMPTY.ANS");
    // One byte for the mark and 128 for the record. The offsets below are therefore those of the
    // record plus one.
    ASSERT_EQ(file.size(), 129u);
    EXPECT_EQ(file[0], '\x1a');
    EXPECT_EQ(file.substr(1, 7), "SAUCE00");
    EXPECT_EQ(file.substr(8, 7), "Nothing");
    EXPECT_EQ(file.substr(91, 4), std::string(4, '\0')) << "FileSize 0";
    EXPECT_EQ(file[95], 0) << "data type None";
    // The cells of an empty picture hold character 0, not a blank, so the expected row is 80 zero
    // bytes.
    EXPECT_EQ(Row("shown", 1), std::string(80, '\0')) << "shown by its name: an empty picture";
}

TEST_F(Artview, AFileThatEndsInTheMarkGetsASecondOne) {
    Write("MARKED.ANS", "art\x1a");
    const auto r =
        Run("key Down\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ntype 1\nkey Enter\ntype 0\nkey "
            "Enter\n"
            "key Enter\nkey Enter\nsnap shown\nkey Esc\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string file = Read("MARKED.ANS");
    // The four bytes of art, the added mark and the record make 133, which puts the start of the
    // record at offset 5 in the checks below.
    ASSERT_EQ(file.size(), 4u + 1 + 128);
    EXPECT_EQ(file.substr(0, 5), "art\x1a\x1a");
    // "art" and the mark it already ended in make 4. That first mark counts as part of the art,
    // and the added one does not.
    EXPECT_EQ(static_cast<uint8_t>(file[5 + 90]), 4) << "FileSize counts the first mark";
    EXPECT_EQ(file[5 + 94], 1);
    EXPECT_EQ(file[5 + 95], 0) << "ASCII";
    EXPECT_EQ(Row("shown", 1, 1, 3), "art") << "then shown by the types entered";
}

TEST_F(Artview, EscLeavesTheFormAndTheFileIsShownUntouched) {
    const std::string art = "\x1b[1;33mline one\nline two\n";
    Write("UNTAGGED.ANS", art);
    // Esc comes in the middle of the title, so text has been entered but the form is not complete.
    // The first Esc leaves the form, the second the viewer, the third the browser.
    const auto r = Run(
        "key Down\nkey Enter\ntype Half a tit\nsnap form\nkey Esc\nsnap shown\nkey Esc\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Row("form", 6).find("TagSmith!"), std::string::npos);
    EXPECT_EQ(Read("UNTAGGED.ANS"), art) << "nothing written";
    EXPECT_EQ(Row("shown", 1, 1, 8), "line one");
    EXPECT_EQ(Row("shown", 2, 1, 8), "line two");
    // Sequence 1;33 is bold plus brown: colour 6 with the bright bit 8 gives 0x0E.
    EXPECT_EQ(Attr("shown", 1, 1), 0x0E);
}

TEST_F(Artview, AReadOnlyFileWithoutARecordIsShownAndLeftAlone) {
    const std::string art = "read only art\n";
    Write("RO.ANS", art);
    fs::permissions(c_ / "RO.ANS",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // There is one Esc fewer than for a writable file without a record, because no form has to be
    // left first.
    const auto r = Run("key Down\nkey Enter\nsnap shown\nkey Esc\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Row("shown", 1, 1, 13), "read only art") << "no form: straight to the viewer";
    EXPECT_EQ(Read("RO.ANS"), art);
}

TEST_F(Artview, AFailedAppendIsCutBackAndTheFormComesAgain) {
    // Room for 20 more bytes in the file: the mark and record do not fit. (The art is large
    // enough for the snapshots to fit under the same limit.)
    std::string art;
    // 4000 lines of 33 bytes are 132000 bytes, so the limit is 132020 while the tagged file would
    // need 132129. The limit holds for other files the program writes as well, hence the size.
    for (int i = 0; i < 4000; ++i) art += "a line of art for the size of it\n";
    Write("FULL.ANS", art);
    const auto r =
        Run("key Down\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ntype 1\nkey Enter\ntype 1\nkey "
            "Enter\n"
            "key Enter\nkey Enter\nkey Enter\nsnap again\nkey Esc\nkey Esc\nkey Esc\n",
            {}, std::nullopt, static_cast<long>(art.size()) + 20);
    EXPECT_EQ(r.status, 0) << r.err;
    // EXPECT_TRUE on the comparison keeps a failure short: EXPECT_EQ would print the art, over 100
    // KB of it, where the size is enough.
    EXPECT_TRUE(Read("FULL.ANS") == art)
        << "the file is as it was, " << Read("FULL.ANS").size() << " bytes";
    EXPECT_NE(Row("again", 6).find("TagSmith!"), std::string::npos)
        << "no record was found, so the form runs again" << Text("again") << r.err;
}

TEST_F(Artview, TheDirectPlayerOnTheScreen) {
    struct Case {
        const char* name;
        std::string art;
        int column, row;       // where 'X' ends up
        // Left empty, the row is not compared. It is given where the cells around the X matter, as
        // after a clear.
        std::string row_text;  // that row from column 1, when given
        uint8_t attr = 0x07;   // the X's colours
    };
    // Each piece ends in an X, which marks where the cursor was and in which colours. For ESC [ 1
    // K the cursor is on column 3 of "abcdef": columns 1 to 3 are cleared and X lands on the
    // third, giving "  Xdef". The attribute is background times 16 plus foreground, so grey on
    // blue is 0x17, and bright red, 4 + 8, is 0x0C.
    const Case cases[] = {
        {"a move past the right edge is ignored", "\x1b[1;50H\x1b[100CX", 50, 1, ""},
        {"a move above the top is ignored", "\x1b[3;5H\x1b[9AX", 5, 3, ""},
        {"a position off the screen is ignored", "\x1b[4;4H\x1b[30;90HX", 4, 4, ""},
        {"the bottom-right cell scrolls the screen at once", "top\x1b[25;80HAX", 1, 25, "X"},
        {"LF goes back to column 1", "ab\nX", 1, 2, "X"},
        {"ESC [ 2 J clears and homes the cursor", "junk\x1b[2JX", 1, 1, "X"},
        {"ESC [ m leaves the colours as they are", "\x1b[1;31m\x1b[mX", 1, 1, "X", 0x0C},
        {"ESC [ 0 m goes back to light grey", "\x1b[1;31;44m\x1b[0mX", 1, 1, "X", 0x07},
        {"ESC [ s and u keep and give back the place", "\x1b[5;9H\x1b[s\x1b[1;1Hab\x1b[uX", 9, 5,
         ""},
        {"ESC [ K clears to the row's end in the colours", "abcdef\x1b[1;3H\x1b[44m\x1b[KX", 3, 1,
         "abX   ", 0x17},
        {"ESC [ 1 K clears the row up to the cursor", "abcdef\x1b[1;3H\x1b[1KX", 3, 1, "  Xdef"},
        {"ESC [ 2 K clears the whole row", "abcdef\x1b[1;3H\x1b[2KX", 3, 1, "  X   "},
        {"ESC [ 5 H goes to row 5, column 1", "\x1b[3;9H\x1b[5HX", 1, 5, "X"},
        {"TAB moves to the next multiple of 8", "ab\tX", 9, 1, "ab      X"},
        {"private sequences draw nothing", "\x1b[?7h\x1b[=7h\x1b[?33lX", 1, 1, "X "},
        {"ANSI music is not shown", "\x1b[MFT120L8CDE\x0eX", 1, 1, "X "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(c_);
        fs::create_directories(c_);
        Write("ANIM.ANS", c.art + Record(1, 2));
        const auto r = Run("key Down\nkey Enter\nsnap played\nkey Space\nkey Esc\n");
        EXPECT_EQ(r.status, 0) << r.err;
        // The same column as start and end reads a single cell. Attr on the next line takes its
        // column first.
        EXPECT_EQ(Row("played", c.row, c.column, c.column), "X") << Text("played");
        EXPECT_EQ(Attr("played", c.column, c.row), c.attr);
        if (!c.row_text.empty()) {
            EXPECT_EQ(Row("played", c.row, 1, static_cast<int>(c.row_text.size())), c.row_text);
        }
    }
}

// A record behind art without an end-of-file mark is not art: the player stops in front
// of it, as the buffered viewer does.
TEST_F(Artview, TheRecordIsNeverPlayed) {
    for (const char* name : {"ANIM.ANS", "ART.ANS"}) {
        SCOPED_TRACE(name);
        fs::remove_all(c_);
        fs::create_directories(c_);
        // File type 2 sends the file to the player and 1 to the buffered viewer, so both ways of
        // reading are covered.
        const int type = std::string(name) == "ANIM.ANS" ? 2 : 1;
        // substr(1) drops the mark that Record puts in front, so the record follows the X
        // directly. Its FileSize of 1 counts the X alone.
        Write(name, "X" + Record(1, type, 80, 25, 1).substr(1));
        const auto r = Run("key Down\nkey Enter\nsnap shown\nkey Esc\nkey Esc\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Row("shown", 1, 1, 1), "X");
        EXPECT_EQ(Text("shown").find("SAUCE"), std::string::npos) << Text("shown");
    }
}

// A picture whose record asks for the 8x8 font is shown in 50 rows, and its snapshot holds
// them all; the browser's screen is back in 25 rows after it.
TEST_F(Artview, APictureOfFiftyLinesIsShownInFiftyRows) {
    std::string art = "top";
    for (int row = 2; row <= 60; ++row) art += "\r\nrow " + std::to_string(row);
    std::string record = Record(1, 1, 80, 60, static_cast<int32_t>(art.size()));
    // The font name is at offset 106 of the record, and the 1 steps over the mark. The name
    // replaces nine zero bytes, so the record keeps its length.
    record.replace(1 + 106, 9, "IBM VGA50");
    Write("TALL.ANS", art + record);
    const auto r =
        Run("key Down\nkey Enter\nsnap shown\nkey End\nsnap end\nkey Esc\nsnap back\n"
            "key Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // At 8000 bytes this snapshot is one that Row and Attr refuse, so the rest of the test reads
    // the text form instead.
    EXPECT_EQ(Snap("shown").size(), 80u * 50 * 2) << "50 rows of cells";
    const std::string text = Text("shown");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 50);
    EXPECT_EQ(text.substr(0, 3), "top");
    EXPECT_NE(text.find("row 50"), std::string::npos);
    EXPECT_EQ(text.find("row 51"), std::string::npos);
    EXPECT_NE(Text("end").find("row 60"), std::string::npos) << "End shows the last 50 rows";
    // Of the 60 rows the last 50 are 11 to 60, so "row 11" is at the top.
    EXPECT_EQ(Text("end").substr(0, 6), "row 11");
    pc::Frame frame;
    ASSERT_TRUE(test_support::read_png(top_ / "snaps" / "shown.png", &frame));
    // 80 columns of 9 pixels and 50 rows of 8 give 720 by 400.
    EXPECT_EQ(frame.width, 720);
    EXPECT_EQ(frame.height, 400);
    EXPECT_EQ(Snap("back").size(), kScreenBytes) << "the browser in 25 rows again";
}

TEST_F(Artview, BottomRightScrollKeepsTheCellAbove) {
    Write("ANIM.ANS", "top\x1b[25;80HAX" + Record(1, 2));
    const auto r = Run("key Down\nkey Enter\nsnap played\nkey Space\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The A was drawn at row 25, column 80. Filling that cell scrolls the screen by one row, so A
    // is now on row 24 and X starts the new bottom row.
    EXPECT_EQ(Row("played", 24, 80, 80), "A");
    EXPECT_EQ(Row("played", 25, 1, 1), "X");
    EXPECT_EQ(Row("played", 1, 1, 3), "   ") << "the top row scrolled away";
}

TEST_F(Artview, CtrlBreakEndsTheProgramAlsoAfterAFilePlays) {
    Write("ANIM.ANS", "frames" + Record(1, 2));
    // Neither script has an Esc, so it is the break that ends the program. Status 255 tells that
    // end from the 0 of a normal exit.
    EXPECT_EQ(Run("key Down\nkey Enter\nbreak\n").status, 255);
    EXPECT_EQ(Run("break\n").status, 255) << "in the browser";
}

TEST_F(Artview, APaceThatIsNoPaceIsNamedAndTheDefaultTaken) {
    Write("ANIM.ANS", "frames" + Record(1, 2));
    // Has to be set before Run, which copies it. The fixture is made anew for each test, so the
    // value does not reach the others.
    env_ = {{"ARTPACK_BAUD", "fast"}};
    const auto r = Run("key Down\nkey Enter\nsnap played\nkey Space\nkey Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("ARTPACK_BAUD: ignoring \"fast\""), std::string::npos) << r.err;
    EXPECT_EQ(Row("played", 1, 1, 6), "frames");
}

TEST_F(Artview, CancelOnADriveThatIsNotReadyGoesBackToThePreviousDrive) {
    // The folder named for D: is never created, which is what makes the drive not ready.
    const std::string drives = "C=" + c_.string() + ",D=" + (top_ / "missing").string();
    const auto r =
        Run("key Down\nkey Enter\nsnap box\nkey Enter\nsnap retried\nkey Right\nkey Enter\nsnap "
            "back\nkey Esc\n",
            {}, drives);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Row("box", 6).find("Drive D: not ready"), std::string::npos) << Text("box");
    EXPECT_NE(Row("box", 7).find("Retry"), std::string::npos);
    EXPECT_NE(Row("retried", 6).find("Drive D: not ready"), std::string::npos)
        << "Retry asks again";
    EXPECT_EQ(Path("back"), Padded("C:\\", 54));
    EXPECT_EQ(List("back")[1], "D:");
}

TEST_F(Artview, MoreThan512EntriesAreCutAndSaidOnce) {
    // 520 files are over the limit by themselves, whatever else is listed. The message waits for
    // Enter, so that key comes before the list can be seen.
    for (int i = 0; i < 520; ++i) Write("F" + std::to_string(i) + ".ANS", "x");
    const auto r = Run("snap message\nkey Enter\nsnap list\nkey End\nsnap end\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Row("message", 6).find("Only 512 entries are listed!"), std::string::npos)
        << Text("message");
    EXPECT_EQ(Row("list", 6).find("Only 512"), std::string::npos) << "said once";
    // End goes to the last entry, and row 22 is the last of the five list rows.
    EXPECT_EQ(Attr("end", 5, 22), 0x70) << "the last of the 512 is on the last row";
}

TEST_F(Artview, TheScreensComeFromTheEndOfTheProgramFile) {
    const std::string program = read_file(test_support::pack_program("artview"));
    ASSERT_GT(program.size(), 2u * kScreenBytes + kTrailerBytes);
    // The eight digits give the length of both screens together, 2 * 4000. Changing the number or
    // size of the stored screens changes this text and the offsets worked out below.
    EXPECT_EQ(program.substr(program.size() - kTrailerBytes), "SCRN00008000");
    const size_t screens = program.size() - kTrailerBytes - 2 * kScreenBytes;
    const std::string start = program.substr(screens, kScreenBytes);
    const std::string exit_screen = program.substr(screens + kScreenBytes, kScreenBytes);
    const auto r = Run("snap start\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the first 15 rows can be compared, at 160 bytes each: further down the browser writes
    // its path on row 16 and its list on rows 18 to 22.
    EXPECT_EQ(Snap("start").substr(0, 15 * 160), start.substr(0, 15 * 160))
        << "rows 1-15 as stored";
    EXPECT_EQ(Snap("exit"), exit_screen);
}

// A copy of the program that lost its screens draws none, rather than bytes of the program.
TEST_F(Artview, AStrippedOrCutCopyDrawsNoScreens) {
    const fs::path original = test_support::pack_program("artview");
    const std::string program = read_file(original);
    struct Case {
        const char* name;
        std::string command;  // makes top_/copy
    };
    const std::string copy = (top_ / "copy").string();
    // strip writes the program anew without the bytes appended to it. Cutting one byte spoils the
    // trailer, and cutting 4012 takes the trailer and the exit screen, so the start screen is
    // still in the file but nothing marks it. The single quotes keep a path with blanks in one
    // piece.
    const Case cases[] = {
        {"stripped", "strip -o '" + copy + "' '" + original.string() + "'"},
        {"cut by a byte", "head -c " + std::to_string(program.size() - 1) + " '" +
                              original.string() + "' > '" + copy + "'"},
        {"cut by the exit screen", "head -c " + std::to_string(program.size() - 4012) + " '" +
                                       original.string() + "' > '" + copy + "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy that cannot be made counts as a failure of its case, and the loop goes on so that
        // the others still run.
        if (std::system((c.command + " 2>/dev/null").c_str()) != 0) {
            ADD_FAILURE() << "cannot make the copy: " << c.command;
            continue;
        }
        // A file made by redirecting head's output has no execute permission, so it is added
        // before the copy is started.
        fs::permissions(copy, fs::perms::owner_exec, fs::perm_options::add);
        // The options are filled in here because Run always starts the program from the pack, not
        // a copy.
        test_support::RunOptions o;
        o.program = copy;
        o.dir = c_;
        o.snaps = top_ / "snaps";
        o.keys = "snap start\nkey Esc\n";
        const auto r = test_support::run_program(o);
        EXPECT_EQ(r.status, 0) << r.err;
        // Rows 1 to 15 hold nothing but the stored start screen, so they must be blank when it is
        // not drawn. The rows below carry the path and the list in any case.
        for (int row = 1; row <= 15; ++row)
            EXPECT_EQ(Row("start", row), std::string(80, ' ')) << "row " << row;
    }
}

}  // namespace
