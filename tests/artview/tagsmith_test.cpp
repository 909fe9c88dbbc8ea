// TagSmith and ANSI_LineCount on a machine in the test's process: the line count as a
// table, and the form's questions per type as a table of answers typed and records written,
// with Esc leaving the form at any question.
#include "artview/tagsmith.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "artview/linecount.h"
#include "artview/sauce.h"
#include "platform/console.h"
#include "test_machine.h"
#include "tests/support/files.h"

namespace {

using namespace artview_test;
using namespace artview;

// The fixture adds nothing to ArtFolder. Its SetUp makes the scratch folder the current directory,
// which is why the tests can pass ANSI_LineCount bare names such as ART.ANS.
class LineCount : public ArtFolder {};

TEST_F(LineCount, Table) {
    // k100 runs 20 characters past an 80-column row, so it takes two rows; k80 ends exactly at the
    // edge and must not open a second row. In the case with ESC [ s, 'a' is on row 1, the saved
    // place is row 2, and k100 fills row 2 and 20 cells of row 3. Two line ends and a jump back to
    // row 2 for 'b' leave the count at 3.
    const std::string k100(100, 'x'), k80(80, 'x');
    struct Case {
        const char* name;
        std::string art;
        int lines;
        int columns = 80;
    };
    // The rows down to the last one the art draws in, as the interpreter draws it.
    const Case cases[] = {
        {"an empty file is one line", "", 1},
        {"a line without LF", "abc", 1},
        {"100 characters then LF: two rows, the LF draws nothing", k100 + "\n", 2},
        {"exactly 80 characters fill one row", k80, 1},
        {"CR LF counts as LF", "a\r\nb\r\n", 2},
        {"line ends after the last drawn row add nothing", "a\n\n\n\n", 1},
        {"empty rows between drawn ones count", "a\n\n\nb", 4},
        {"a move right to the last column wraps the next character", "\x1b[79Cxy", 2},
        {"ESC [ 2 B moves down two rows", "a\x1b[2Bb\n", 3},
        {"a row reached by ESC [ row ; column H", "\x1b[30;5Hx", 30},
        {"ESC [ row H with one parameter", "\x1b[12Hx", 12},
        {"what is drawn over earlier rows adds nothing", "a\n\x1b[s" + k100 + "\n\n\x1b[ub\n", 3},
        {"after ESC [ 2 J the picture starts over", "a\nb\nc\n\x1b[2Jx", 1},
        {"a sequence prints nothing", "\x1b[1;31;44m" + std::string(79, 'x') + "\n", 1},
        {"a private sequence prints nothing", "\x1b[?33h" + std::string(79, 'x') + "\n", 1},
        {"ESC not followed by [ is one character, and the byte after it another",
         "\x1b"
         "X" +
             std::string(78, 'x') + "y",
         2},
        {"ESC at the end", "a\n\x1b", 2},
        {"a sequence cut off by the end", "a\n\x1b[1;3", 1},
        {"nothing after the end-of-file mark counts", "a\n\x1a\nb\n", 1},
        {"a wider picture wraps at its own width", k100 + "y", 1, 160},
    };
    // One file name serves the whole table, since WriteFile truncates: a short case keeps no tail
    // of a longer one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("ART.ANS", c.art);
        EXPECT_EQ(ANSI_LineCount("ART.ANS", c.columns), c.lines);
    }
    // A failed open gives the same answer as an empty file, so a caller cannot tell the two apart
    // by the count.
    EXPECT_EQ(ANSI_LineCount("MISSING.ANS", 80), 1) << "a file that cannot be opened";
}

// A file far larger than any picture (a sparse one of gigabytes, from a damaged archive) is
// counted as far as the largest buffer goes, and the count says it stopped early. Its zero
// bytes are characters, 80 a row; three line ends and a character follow them.
void WriteSparseArt(const std::filesystem::path& path, long long zeros) {
    { std::ofstream(path, std::ios::binary) << ""; }
    // The file has to exist before resize_file can extend it, hence the empty write first.
    // Extending fills the gap with zero bytes without writing them out.
    std::filesystem::resize_file(path, static_cast<uintmax_t>(zeros));
    // Append mode is needed here: a plain output stream would truncate the file and lose the
    // zeros.
    std::ofstream(path, std::ios::binary | std::ios::app) << "\n\n\nx";
}

TEST_F(LineCount, OnlyTheFirst64MiBAreCountedAndTheCountSaysSo) {
    struct Case {
        const char* name;
        long long zeros;
        int lines;
        bool cut_short;
    };
    // In the first case 1048576 zeros make 13107 full rows and 16 characters of row 13108; three
    // line ends then put the 'x' on row 13111, which is 13107 + 1 + 3. In the second the count
    // ends after 67108864 bytes, that is 838860 full rows and 64 characters of another, so 838861,
    // and the line ends and 'x' lie beyond it.
    const Case cases[] = {
        {"the lines within 64 MiB count", 1 << 20, (1 << 20) / 80 + 1 + 3, false},
        {"those past 64 MiB do not", 100ll << 20, (64 << 20) / 80 + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSparseArt(c_ / "HUGE.ANS", c.zeros);
        // Starts as the opposite of the expected value, so a call that leaves the flag unset fails
        // the check below.
        bool cut_short = !c.cut_short;
        EXPECT_EQ(ANSI_LineCount("HUGE.ANS", 80, &cut_short), c.lines);
        EXPECT_EQ(cut_short, c.cut_short);
    }
    // The limit itself is still within bounds: the flag must stay down for a file that ends just
    // where the buffer does.
    WriteFile("HUGE.ANS", std::string(64 << 20, 'x'));
    // Set to true beforehand, so the call has to write false for the check to pass.
    bool cut_short = true;
    ANSI_LineCount("HUGE.ANS", 80, &cut_short);
    EXPECT_FALSE(cut_short) << "a file of exactly 64 MiB was counted whole";
}

// Type and Check queue steps that are played while TagSmith waits for a key, so a test queues its
// whole script first and calls TagSmith last.
class Tagger : public ArtFolder {
   protected:
    // Presses each character of `answers` as its key, '\n' as Enter and '\x1b' as Esc.
    static void Type(const std::string& answers) {
        // Each character becomes a step of its own, so a Check queued between two calls of Type
        // runs after the keys of the first and before those of the second. The cast through
        // uint8_t keeps a character of 0x80 or more from becoming a negative key.
        for (char c : answers) {
            if (c == '\n')
                Press({pc::kKeyEnter});
            else if (c == '\x1b')
                Press({pc::kKeyEsc});
            else
                Press({static_cast<KEY_T>(static_cast<uint8_t>(c))});
        }
    }
    // Reads the record back as the last bytes of the file, wherever the art before it ends.
    SAUCEREC RecordOf(const std::string& name) {
        const std::string file = test_support::read_file(c_ / name);
        // Zeroed first: a file shorter than a record gives an empty one, which the field checks
        // then reject, and the subtraction below cannot wrap.
        SAUCEREC r{};
        if (file.size() >= sizeof r)
            std::memcpy(&r, file.data() + file.size() - sizeof r, sizeof r);
        return r;
    }
};

// Each answer sheet types the questions' answers exactly: a question too many would find
// no key and end the test, one too few would leave keys over.
TEST_F(Tagger, AnswersAndRecords) {
    struct Case {
        const char* name;
        std::string answers;  // after title, author and group
        // These are the record's bytes, not the answers as typed. For binary text the file type is
        // half the width: 160 is stored as 80.
        uint8_t datatype, filetype;
        uint16_t tinfo1, tinfo2, tinfo3;
        uint8_t flags;
    };
    // The estimate of 3 comes from the three lines of the art written below. Binary text shows why
    // some widths are refused: half of 999 is 499, more than the byte can hold, so the question
    // comes again and 100 is stored as 50.
    const Case cases[] = {
        {"ANSI with every default: width 80 and the estimate", "1\n1\n\n\n\n", 1, 1, 80, 3, 0, 0},
        {"ANSI with iCE colours", "1\n1\n\n\ny", 1, 1, 80, 3, 0, kIceColours},
        {"ASCII is not asked the iCE question", "1\n0\n\n\n", 1, 0, 80, 3, 0, 0},
        {"a typed width and line count", "1\n2\n160\n50\nn", 1, 2, 160, 50, 0, 0},
        {"RIP asks for pixels, not iCE", "1\n3\n\n\n\n", 1, 3, 640, 350, 16, 0},
        {"PCBoard and Avatar are asked iCE", "1\n5\n\n\nY", 1, 5, 80, 3, 0, kIceColours},
        {"a data type above 6 is asked again, Enter then takes the name's", "7\n\n1\n\n\n\n", 1, 1,
         80, 3, 0, 0},
        {"a file type above 8 is asked again", "1\n9\n1\n\n\n\n", 1, 1, 80, 3, 0, 0},
        {"Enter takes the types an .ANS name says", "\n\n\n\n\n", 1, 1, 80, 3, 0, 0},
        {"XBin asks nothing more", "6\n", 6, 0, 0, 0, 0, 0},
        {"HTML is not asked iCE", "1\n6\n\n\n", 1, 6, 80, 3, 0, 0},
        {"a letter is data type None", "x\n", 0, 0, 0, 0, 0, 0},
        {"binary text of the default width", "5\n\n\n", 5, 40, 0, 0, 0, 0},
        {"binary text 160 wide", "5\n160\ny", 5, 80, 0, 0, 0, kIceColours},
        {"binary text too wide for the record is asked again", "5\n999\n100\nn", 5, 50, 0, 0, 0, 0},
        {"graphics: type, width, height, bits", "2\n 1\n640\n480\n8\n", 2, 1, 640, 480, 8, 0},
        {"graphics asks each size until one is typed", "2\n 13\n\n32\n\n16\n\n4\n", 2, 13, 32, 16,
         4, 0},
        {"vector", "3\n2\n", 3, 2, 0, 0, 0, 0},
        {"sound: a sample has a rate", "4\n 17\n\n22\n", 4, 17, 22, 0, 0, 0},
        {"sound: a module has none", "4\n 3\n", 4, 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops keys that a failed case left over, so that they cannot answer the next case's
        // questions.
        ResetMachine();
        // Written afresh for each case, because the tagger adds its record to the file and the
        // sizes below count on art without one. The text is 13 bytes: 3 + 1 + 3 + 1 + 5.
        WriteFile("ART.ANS", "one\ntwo\nthree");
        Type("Title\nAuthor\nGroup\n" + c.answers);
        // Fatal on failure, since the checks below index into a file that must have grown.
        ASSERT_EQ(TagSmith("ART.ANS"), kTagWritten);
        EXPECT_EQ(StepsLeft(), 0u);
        const std::string file = test_support::read_file(c_ / "ART.ANS");
        // The 13 bytes of art, one end-of-file mark, then the record, with nothing between them.
        ASSERT_EQ(file.size(), 13u + 1 + kSauceBytes);
        EXPECT_EQ(file[13], '\x1a');
        const SAUCEREC r = RecordOf("ART.ANS");
        EXPECT_EQ(std::string(r.ID, 5), "SAUCE");
        EXPECT_EQ(std::string(r.Version, 2), "00");
        // Six bytes, so the one after the title is compared too: the field is filled up with
        // zeros, not spaces. The explicit length keeps the zero in the expected string.
        EXPECT_EQ(std::string(r.Title, 6), std::string("Title\0", 6));
        EXPECT_EQ(std::string(r.Group, 5), "Group");
        // FileSize covers the art alone; the mark at offset 13 is not part of it.
        EXPECT_EQ(r.FileSize, 13);
        EXPECT_EQ(r.DataType, c.datatype);
        EXPECT_EQ(r.FileType, c.filetype);
        EXPECT_EQ(r.TInfo1, c.tinfo1);
        EXPECT_EQ(r.TInfo2, c.tinfo2);
        EXPECT_EQ(r.TInfo3, c.tinfo3);
        EXPECT_EQ(r.TInfo4, 0);
        EXPECT_EQ(r.TFlags, c.flags);
        EXPECT_EQ(r.Comments, 0) << "no comment lines: nothing in front of the record is taken";
        EXPECT_EQ(std::string(r.TInfoS, sizeof r.TInfoS), std::string(sizeof r.TInfoS, '\0'));
        // The value of the date is left open, as it can differ between runs; what is checked is
        // that its eight characters are digits.
        for (char digit : std::string(r.Date, 8)) EXPECT_TRUE(digit >= '0' && digit <= '9');
    }
}

// A name of one of the formats offers its types, and lines as its loader counts them.
TEST_F(Tagger, TheNameGivesTheDefaultTypes) {
    struct Case {
        const char* name;
        std::string art;
        std::string answers;  // after title, author and group
        uint8_t datatype, filetype;
        uint16_t tinfo1, tinfo2;
    };
    // The second string is built with its length, because its zero bytes would otherwise end it at
    // once. The expected count for this file is 3: 'a' on the first row and 'c' on the third.
    const std::string tundra =
        std::string("\x18TUNDRA24") + "a" + '\x01' + std::string("\0\0\0\x02\0\0\0\0", 8) + "c";
    // In ART.PCB the @CLS@ starts the picture over, so just 'c' and 'd' count and the answer is 2.
    // In MAC.NFO a lone CR ends a line, giving 4. ART.ZIP has no default type, so the first Enter
    // is no answer and the 5 after it is.
    const Case cases[] = {
        {"XBIN.XB", "XBIN\x1a", "\n", 6, 0, 0, 0},
        {"ART.TND", tundra, "\n\n\n\n", 1, 8, 80, 3},
        {"ART.PCB", "@X1Fa\r\n@X2Eb\r\n@CLS@c\r\nd", "\n\n\n\n\n", 1, 4, 80, 2},
        {"MAC.NFO", "a\rb\rc\rd", "\n\n\n\n", 1, 0, 80, 4},
        {"ART.ADF", "\x01", "\n\n\n", 5, 40, 0, 0},
        {"ART.RIP", "!|1K", "\n\n\n\n\n", 1, 3, 640, 350},
        {"ART.ZIP: no default", "PK", "\n5\n\n\n", 5, 40, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMachine();
        // The part after a colon is a remark for the trace. Without a colon find gives npos, and
        // substr then takes the whole name.
        const std::string name = std::string(c.name).substr(0, std::string(c.name).find(':'));
        WriteFile(name, c.art);
        Type("T\nA\nG\n" + c.answers);
        ASSERT_EQ(TagSmith(name.c_str()), kTagWritten);
        EXPECT_EQ(StepsLeft(), 0u);
        const SAUCEREC r = RecordOf(name);
        EXPECT_EQ(r.DataType, c.datatype);
        EXPECT_EQ(r.FileType, c.filetype);
        EXPECT_EQ(r.TInfo1, c.tinfo1);
        EXPECT_EQ(r.TInfo2, c.tinfo2);
    }
    ResetMachine();
    WriteFile("LOGO.XB", "XBIN\x1a");
    Type("T\nA\nG\n");
    // Runs between the two calls of Type, while the data type question is waiting, so it sees the
    // prompt with the default that the file's name gave.
    Check([] { EXPECT_EQ(RowText(19, 13, 33), "Data Type (0-6) [6]: "); });
    Type("\n");
    ASSERT_EQ(TagSmith("LOGO.XB"), kTagWritten);
}

TEST_F(Tagger, TheDefaultLineCountIsHeldToWhatTheViewerCanSize) {
    // 40001 lines would read back as a negative count, which sizes a picture of 25 lines.
    WriteFile("LONG.ANS", std::string(40000, '\n') + "x");
    Type("T\nA\nG\n1\n1\n\n\n\n");
    ASSERT_EQ(TagSmith("LONG.ANS"), kTagWritten);
    // TInfo2 is unsigned and could hold 40001, but as a signed 16-bit number that is -25535. The
    // default is therefore capped at 32767, the largest value that stays positive.
    EXPECT_EQ(RecordOf("LONG.ANS").TInfo2, 32767);
}

TEST_F(Tagger, ACountThatStoppedEarlyIsOfferedAsAtLeast) {
    WriteSparseArt(c_ / "HUGE.ANS", 100ll << 20);
    // The form is still open when the check below runs, so the prompt is on the screen to be read;
    // the Esc after it then leaves without a record.
    Type("T\n\n\n1\n1\n\n\n");
    // 838861 rows read back as a negative count: offered as the most a record can say.
    Check([] { EXPECT_EQ(RowText(18, 13, 48), "Number of lines (at least) [32767]: "); });
    Type("\x1b");
    EXPECT_EQ(TagSmith("HUGE.ANS"), kTagLeft);
}

TEST_F(Tagger, TheFormOnScreen) {
    // The art ends with LF and still gives 3 lines, as the last LF draws nothing on row 4.
    WriteFile("ART.ANS", "one\ntwo\nthree\n");
    Type("A title\n\n\n1\n1\n\n\n");
    Check([] {
        EXPECT_EQ(RowText(6, 32, 49), " TagSmith! v.1.0\xE1 ");
        // AttrAt takes the column first, while RowText takes the row first and then two inclusive
        // columns: 13 to 33 are the 21 characters of the prompt.
        EXPECT_EQ(AttrAt(11, 6), 0x1E);
        EXPECT_EQ(RowText(18, 13, 33), "Number of lines [3]: ");
        EXPECT_EQ(RowText(17, 13, 33), "Screen width [80]: 80")
            << "the default written over the prompt";
        EXPECT_EQ(AttrAt(13, 17), 0x1F);
    });
    Type("\n");
    Check([] {
        EXPECT_EQ(RowText(18, 13, 36), "Number of lines [3]: 3  ");
        EXPECT_EQ(RowText(19, 13, 38), "Use iCEColors (Y/N) [N]? ");
    });
    Type("\n");
    // Read before the call, when no window covers this cell, to have something to compare with
    // once the form has closed.
    const uint16_t under = pc::read_cell(40, 12);
    EXPECT_EQ(TagSmith("ART.ANS"), kTagWritten);
    EXPECT_EQ(pc::read_cell(40, 12), under) << "the screen under the window is given back";
}

TEST_F(Tagger, EscAtAnyQuestionWritesNothing) {
    // Esc is the last key of each sheet. If the form went on to another question it would find no
    // key left.
    const std::string sheets[] = {
        "\x1b",                     // the title
        "T\nA\nG\n\x1b",            // the data type
        "T\nA\nG\n1\n1\n\x1b",      // the width
        "T\nA\nG\n1\n1\n\n\x1b",    // the number of lines
        "T\nA\nG\n1\n1\n\n\n\x1b",  // the iCE question
        "T\nA\nG\n2\n\x1b",         // "Press any key..."
        "T\nA\nG\n5\n\x1b",         // the binary width
    };
    for (const std::string& sheet : sheets) {
        SCOPED_TRACE(testing::PrintToString(sheet));
        ResetMachine();
        WriteFile("ART.ANS", "art");
        Type(sheet);
        EXPECT_EQ(TagSmith("ART.ANS"), kTagLeft);
        EXPECT_EQ(StepsLeft(), 0u);
        // The art is unchanged to the byte, so not even an end-of-file mark was added.
        EXPECT_EQ(test_support::read_file(c_ / "ART.ANS"), "art");
    }
}

TEST_F(Tagger, AFileThatCannotBeOpenedForUpdateIsNotAsked) {
    // No steps are queued in this test: the open has to fail before the first question, which
    // would otherwise wait for a key that does not come.
    EXPECT_EQ(TagSmith("MISSING.ANS"), kTagNotOpened);
    WriteFile("RO.ANS", "art");
    // Reading stays allowed, so it is the open for update that must fail, not a plain open.
    std::filesystem::permissions(c_ / "RO.ANS", std::filesystem::perms::owner_read);
    EXPECT_EQ(TagSmith("RO.ANS"), kTagNotOpened);
    EXPECT_EQ(test_support::read_file(c_ / "RO.ANS"), "art");
}

}  // namespace
