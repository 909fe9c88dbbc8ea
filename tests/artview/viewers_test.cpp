// ANSI_Reader and BIN_Reader over files, as the browser calls them: what is shown, the
// sizes records ask for (long and wide pictures, too large ones), binary-text sizes taken
// whole and never past the file, the messages, and the corpus's art through the file layer.
#include "artview/viewers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "artview/message.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/machine/machine.h"
#include "test_machine.h"
#include "tests/support/files.h"

namespace {

using namespace artview_test;
using namespace artview;
namespace fs = std::filesystem;

class Viewers : public ArtFolder {};

// The info a viewer gets from the browser's own path: ReadSAUCE fills it from the file, including
// where the art ends. Info() builds one by hand instead, for records the file does not hold.
SAUCEINFO_T Read(const char* filename) {
    SAUCEINFO_T info;
    ReadSAUCE(filename, &info);
    return info;
}

// The message starts at column 23 of row 6 and both columns are inclusive, so a text of 10
// characters is read from 23 to 32. The button is on the row below it.
void ExpectMessage(const std::string& text) {
    EXPECT_EQ(RowText(6, 23, 22 + static_cast<int>(text.size())), text);
    EXPECT_EQ(RowText(7, 37, 43), "   Ok  ");
}

TEST_F(Viewers, AnAnsiFileIsShownAsItsRecordSizesIt) {
    WriteFile("ART.ANS", Tagged("\x1b[1;33;44mHi\x1b[0m\r\nthere\r\n",
                                Record(kDataCharacter, kFileAnsi, 80, 30)));
    Check([] {
        // The third cell is 0, not a space: the picture starts out zeroed, and cells the art does
        // not draw stay that way.
        EXPECT_EQ(RowText(1, 1, 3), std::string("Hi\0", 3));
        EXPECT_EQ(AttrAt(1, 1), 0x1E);
        EXPECT_EQ(RowText(2, 1, 5), "there") << "CR LF is a line end";
        EXPECT_EQ(pc::read_cell(80, 25), 0) << "an untouched cell of the picture";
        EXPECT_EQ(RowText(3, 1, 7), std::string(7, '\0')) << "the record is never shown";
    });
    Press({pc::kKeyEnd});
    Check([] { EXPECT_EQ(RowText(1, 1, 5), std::string(5, '\0')) << "30 lines: End shows 6-30"; });
    Press({pc::kKeyEsc});
    // Info leaves artLength at its largest value, which sets no limit, so here it is the
    // end-of-file mark that keeps the record off the screen.
    ANSI_Reader("ART.ANS", Info(Record(kDataCharacter, kFileAnsi, 80, 30)));
    EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(Viewers, BytesAfterTheFirstEndOfFileMarkAreNeverShown) {
    // The length of 14 is 4 + 1 + 9 bytes. The space after \x1a also ends the escape in the
    // source, so that no following letter can be read as a hex digit.
    WriteFile("ART.ANS", std::string("seen\x1a not seen", 14));
    Check([] { EXPECT_EQ(RowText(1, 1, 6), std::string("seen\0\0", 6)); });
    Press({pc::kKeyEsc});
    ANSI_Reader("ART.ANS", Info(Record(kDataCharacter, kFileAnsi, 80, 25)));
}

// The largest pictures a record may ask for, and the first sizes past them.
TEST_F(Viewers, LongAndWidePictures) {
    struct Case {
        const char* name;
        uint16_t columns, lines;
        std::vector<KEY_T> keys;  // to bring the last cell to the screen's bottom-right
    };
    // One key moves the view one column, so 920 of them bring column 1000 to the right edge of an
    // 80-column screen; End then goes to the last row.
    std::vector<KEY_T> to_the_right(1000 - 80, pc::kKeyRight);
    to_the_right.push_back(pc::kKeyEnd);
    const Case cases[] = {
        {"32767 lines", 80, 32767, {pc::kKeyEnd}},
        {"1000 columns", 1000, 100, to_the_right},
        {"1000 columns of 32767 lines", 1000, 32767, to_the_right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMachine();
        // The cursor is sent straight to the last cell and one 'z' is drawn there, so a huge
        // picture takes a few bytes of art. Seeing it at the corner proves that the whole size was
        // allocated and can be scrolled to.
        WriteFile("BIG.ANS",
                  "top\x1b[" + std::to_string(c.lines) + ";" + std::to_string(c.columns) + "Hz");
        Check([] { EXPECT_EQ(RowText(1, 1, 3), "top"); });
        for (KEY_T k : c.keys) Press({k});
        Check([] { EXPECT_EQ(CharAt(80, 25), 'z'); });
        Press({pc::kKeyEsc});
        ANSI_Reader("BIG.ANS", Info(Record(kDataCharacter, kFileAnsi, c.columns, c.lines)));
        EXPECT_EQ(StepsLeft(), 0u);
    }
}

TEST_F(Viewers, APictureLargerThan64MiBIsRefused) {
    WriteFile("BIG.ANS", "art");
    // At two bytes a cell, 1025 columns of 32767 lines need 67172350 bytes, just over the limit of
    // 67108864, while 1024 columns would need 67106816 and fit. The second width needs 2147352578
    // bytes, close below the largest signed 32-bit number.
    for (uint16_t columns : {1025, 32767}) {
        SCOPED_TRACE(columns);
        ResetMachine();
        Check([] { ExpectMessage(kNotEnoughMemory); });
        Press({pc::kKeyEnter});
        ANSI_Reader("BIG.ANS", Info(Record(kDataCharacter, kFileAnsi, columns, 32767)));
        EXPECT_EQ(StepsLeft(), 0u);
    }
}

TEST_F(Viewers, AFileThatCannotBeOpened) {
    // Both viewers must report the failed open by the same message. The records ask for ordinary
    // sizes, 4000 bytes being 80 by 25 cells, so that no other message can come first.
    for (bool binary : {false, true}) {
        ResetMachine();
        Check([] { ExpectMessage(kCantOpenFile); });
        Press({pc::kKeyEnter});
        if (binary)
            BIN_Reader("NONE.BIN", Info(Record(kDataBinaryText, 40, 0, 0, 0, 4000)));
        else
            ANSI_Reader("NONE.ANS", Info(Record(kDataCharacter, kFileAnsi, 80, 25)));
        EXPECT_EQ(StepsLeft(), 0u);
    }
}

// A binary-text picture of `width` columns and `rows` rows whose cell (c, r) holds its row
// (modulo 256) as the character and its column (modulo 256) as the attribute.
std::string BinaryText(int width, int rows) {
    std::string cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < width; ++c) {
            // The cell's place is written into the cell itself, so a check can read from the
            // screen's corner which row and column of the picture is shown there.
            cells += static_cast<char>(r & 0xFF);
            cells += static_cast<char>(c & 0xFF);
        }
    }
    return cells;
}

TEST_F(Viewers, BinaryText) {
    struct Case {
        const char* name;
        int width, rows;   // of the data in the file
        uint8_t filetype;  // as the record says
        int32_t filesize;  // as the record says
        std::vector<KEY_T> keys;
        int column, row;  // of the picture at the screen's top-left cell afterwards
        int last_row;     // the picture's row at the screen's row 25, or -1 for blank
    };
    // The expected rows follow from the bytes. FileSize 4799 at 160 bytes a row holds 29 whole
    // rows, so End shows rows 4 to 28 and the cut row is dropped. With 1000 rows End starts at
    // 975, which the character byte holds as 207. For 160 columns, 100 presses of Right stop at
    // 80, as 160 - 80 is the furthest the view can go.
    const Case cases[] = {
        {"160 columns scroll right until column 80 is the first shown", 160, 30, 80, 160 * 30 * 2,
         std::vector<KEY_T>(100, pc::kKeyRight), 80, 0, 24},
        {"End shows the last 25 rows without moving sideways",
         160,
         30,
         80,
         160 * 30 * 2,
         {pc::kKeyRight, pc::kKeyEnd},
         1,
         5,
         29},
        {"a FileSize past 65535 is taken whole",
         80,
         1000,
         40,
         80 * 1000 * 2,
         {pc::kKeyEnd},
         0,
         975 % 256,
         999 % 256},
        {"a FileSize past the file's end reads what the file holds",
         80,
         30,
         40,
         1000000,
         {pc::kKeyEnd},
         0,
         5,
         29},
        {"whole rows only", 80, 30, 40, 80 * 30 * 2 - 1, {pc::kKeyEnd}, 0, 4, 28},
        {"a picture shorter than the screen",
         80,
         10,
         40,
         80 * 10 * 2,
         {pc::kKeyEnd, pc::kKeyPgDn},
         0,
         0,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMachine();
        // The file type is half the width, so the cases of 80 columns say 40 and those of 160 say
        // 80.
        const SAUCEREC record = Record(kDataBinaryText, c.filetype, 0, 0, 0, c.filesize);
        WriteFile("PIC.BIN", Tagged(BinaryText(c.width, c.rows), record));
        for (KEY_T k : c.keys) Press({k});
        Check([c] {
            EXPECT_EQ(CharAt(1, 1), c.row);
            EXPECT_EQ(AttrAt(1, 1), c.column);
            if (c.last_row < 0) {
                // A space in attribute 7: the rows below a short picture are blanked, unlike the
                // zero cells inside an ANSI picture that nothing was drawn in.
                EXPECT_EQ(pc::read_cell(1, 25), 0x0720);
            } else {
                EXPECT_EQ(CharAt(1, 25), c.last_row);
            }
        });
        Press({pc::kKeyEsc});
        // The record is read back from the file, so the viewer gets the art's real length along
        // with a FileSize that may claim more.
        BIN_Reader("PIC.BIN", Read("PIC.BIN"));
        EXPECT_EQ(StepsLeft(), 0u);
    }
}

TEST_F(Viewers, ANarrowBinaryPictureHasBlanksBesideIt) {
    // File type 5 stands for 10 columns, and 42 rows of them take 840 bytes.
    const SAUCEREC record = Record(kDataBinaryText, 5, 0, 0, 0, 10 * 42 * 2);
    WriteFile("AVATAR.BIN", Tagged(BinaryText(10, 42), record));
    Check([] {
        // Column 10 is the picture's last and holds its index, 9, as attribute. The cell beside it
        // must be a blank, not the start of the next row, which a wrong row width would put there.
        EXPECT_EQ(AttrAt(10, 1), 9);
        EXPECT_EQ(pc::read_cell(11, 1), 0x0720);
        EXPECT_EQ(CharAt(1, 25), 24);
    });
    Press({pc::kKeyEsc});
    BIN_Reader("AVATAR.BIN", Read("AVATAR.BIN"));
}

TEST_F(Viewers, BinaryTextWithoutAWidthCannotBeDisplayed) {
    // File type 0 means a width of 0, which gives no row length to divide the 4000 bytes by. The
    // viewer has to turn the file down with a message before it sizes anything.
    const SAUCEREC record = Record(kDataBinaryText, 0, 0, 0, 0, 4000);
    WriteFile("PIC.BIN", Tagged(std::string(4000, 'x'), record));
    Check([] { ExpectMessage(kCantDisplayFile); });
    Press({pc::kKeyEnter});
    BIN_Reader("PIC.BIN", Read("PIC.BIN"));
    EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(Viewers, BinaryTextOfNoBytesShowsNothing) {
    const SAUCEREC record = Record(kDataBinaryText, 40, 0, 0, 0, 0);
    WriteFile("PIC.BIN", Tagged("", record));
    // No key is queued, so the viewer must return without waiting for one: there is neither a
    // picture nor a message to close.
    BIN_Reader("PIC.BIN", Read("PIC.BIN"));
    EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(Viewers, BinaryTextLargerThan64MiBIsRefused) {
    // 73400320 bytes, above the limit of 67108864 and still within the int32_t that FileSize is.
    constexpr int32_t kSize = 70 * 1024 * 1024;
    { std::ofstream(c_ / "HUGE.BIN", std::ios::binary) << ""; }
    fs::resize_file(c_ / "HUGE.BIN", kSize);  // sparse: no disk is used
    Check([] { ExpectMessage(kNotEnoughMemory); });
    Press({pc::kKeyEnter});
    // The file holds no record, so both FileSize and the art's length are handed over here. Either
    // one being small would make the viewer read less and miss the limit.
    BIN_Reader("HUGE.BIN", Info(Record(kDataBinaryText, 80, 0, 0, 0, kSize), kSize));
    EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(Viewers, IceColoursFromTheRecord) {
    for (uint8_t flags : {0, 1}) {
        SCOPED_TRACE(flags);
        ResetMachine();
        const SAUCEREC ansi = Record(kDataCharacter, kFileAnsi, 80, 25, flags);
        const SAUCEREC bin = Record(kDataBinaryText, 40, 0, 0, flags, 4000);
        WriteFile("ART.ANS", Tagged("\x1b[5;41mx", ansi));
        WriteFile("PIC.BIN", Tagged(std::string(4000, '\xC4'), bin));
        // The steps are queued inside the loop, just before the viewer that uses them. Both
        // viewers have to follow the flag while they show the picture.
        for (int viewer = 0; viewer < 2; ++viewer) {
            Check([flags] { EXPECT_EQ(Blinking(), flags == 0); });
            Press({pc::kKeyEsc});
            if (viewer == 0)
                ANSI_Reader("ART.ANS", Read("ART.ANS"));
            else
                BIN_Reader("PIC.BIN", Read("PIC.BIN"));
            // Holds for both flags: blinking is back on once a viewer returns, so one picture's
            // iCE colours do not carry over to the next screen.
            EXPECT_TRUE(Blinking());
        }
    }
}

// The text mode a record asks for holds while the picture is shown or played, and the
// browser's own mode is back after it; the player's iCE colours follow the art.
TEST_F(Viewers, PicturesInTheTextModeTheirRecordAsksFor) {
    // Letters 8 dots high on 350 scan lines give 43 rows, as 350 / 8 is 43 and a remainder. The
    // picture has 44 lines, one more than fits, so paging down can move it by a single row.
    SAUCEREC tall = Record(kDataCharacter, kFileAnsi, 80, 44, kLetterSpacing8);
    // Nine characters without a terminator; the rest of the field is zero because Record starts
    // from a zeroed struct.
    std::memcpy(tall.TInfoS, "IBM EGA43", 9);
    WriteFile("TALL.ANS", Tagged("top\x1b[43;1Hbottom\x1b[44;1Hbelow", tall));
    SAUCEREC played = Record(kDataCharacter, kFileAnsimation, 80, 25, 0);
    std::memcpy(played.TInfoS, "IBM VGA50", 9);
    // The record's flags are 0, so the iCE colours checked below come from the ESC [ ?33h in the
    // art. Blink sets bit 7 of the attribute, background 41 is colour 4 and the foreground stays
    // 7, which makes 0xC7.
    WriteFile("PLAY.ANS", Tagged("\x1b[?33h\x1b[50;1H\x1b[5;41mlast", played));
    // Called after a viewer has returned, not queued as a step: it tests the state handed back to
    // the browser, with the cursor hidden and blinking on.
    const auto standard = [] {
        EXPECT_EQ(pc::screen_rows(), 25);
        EXPECT_EQ(pc::machine().screen.text_shape, pc::TextShape{});
        EXPECT_FALSE(pc::machine().screen.cursor_visible());
        EXPECT_TRUE(Blinking());
    };
    Check([] {
        EXPECT_EQ(pc::screen_rows(), 43);
        EXPECT_EQ(pc::machine().screen.text_shape.glyph_dots, 8);
        EXPECT_EQ(pc::machine().screen.text_shape.scan_lines, 350);
        EXPECT_EQ(RowText(43, 1, 6), "bottom");
    });
    Press({pc::kKeyPgDn});
    Check([] { EXPECT_EQ(RowText(43, 1, 5), "below") << "a page is the screen's 43 rows"; });
    Press({pc::kKeyEsc});
    ANSI_Reader("TALL.ANS", Read("TALL.ANS"));
    standard();
    Check([] {
        EXPECT_EQ(pc::screen_rows(), 50);
        EXPECT_EQ(RowText(50, 1, 4), "last");
        EXPECT_EQ(AttrAt(1, 50), 0xC7);
        EXPECT_FALSE(Blinking()) << "the art asked for iCE colours";
    });
    Press({pc::kKeyEnter});
    ANSI_Viewer("PLAY.ANS", Read("PLAY.ANS"));
    standard();
    EXPECT_EQ(StepsLeft(), 0u);
}

// Every ANSI file of the corpus with a record, opened as the browser opens it: what the last
// page shows is what the interpreter makes of the file's text, read through the file layer
// in pieces however long the file is.
TEST_F(Viewers, CorpusArtThroughTheFileLayer) {
    const fs::path folder = fs::path(CORPUS_DIR) / "ans";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
    int shown = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string bytes = test_support::read_file(entry.path());
        // The size is tested first, since the subtraction after it would wrap for a shorter file.
        if (bytes.size() < 128 || bytes.compare(bytes.size() - 128, 5, "SAUCE") != 0) continue;
        SCOPED_TRACE(entry.path().filename().string());
        ResetMachine();
        WriteFile("ART.ANS", bytes);
        const SAUCEINFO_T sauce = Read("ART.ANS");
        if (sauce.rec.DataType != kDataCharacter) continue;

        // Builds what the interpreter should get from the file layer: the art up to the first
        // end-of-file mark, with the CRs taken out, so that a CR LF pair is left as one LF.
        std::string text;
        for (char ch : bytes.substr(0, sauce.artLength)) {
            if (ch == '\x1a') break;
            if (ch != '\r') text += ch;
        }
        const auto* data = reinterpret_cast<const uint8_t*>(text.data());
        ANSI_T ansi;
        // The first pass has no cells to draw in and no limit on lines; it just finds how far the
        // art reaches. ANSI_Size needs that to settle the picture's size, and the second pass then
        // draws into a buffer of that size.
        ANSI_Start(ansi, nullptr, ANSI_Columns(sauce.rec), INT_MAX, sauce.ice);
        ANSI_Feed(ansi, data, text.size());
        ANSI_Finish(ansi);
        int columns = 0, lines = 0;
        ANSI_Size(sauce.rec, ansi.reached, &columns, &lines);
        // The cells start as zero, matching those the viewer leaves undrawn. The cast makes the
        // product a size_t, so a large picture does not overflow an int.
        std::vector<WORD_U> want(static_cast<size_t>(columns) * lines);
        ANSI_Start(ansi, want.data(), columns, lines, sauce.ice);
        ANSI_Feed(ansi, data, text.size());
        ANSI_Finish(ansi);
        // The row End brings to the top: 100 lines give 75, and a picture of 25 lines or fewer
        // stays at 0.
        const int top = std::max(0, lines - 25);

        Press({pc::kKeyEnd});
        // `want` is captured by reference, which holds because ANSI_Reader plays this step within
        // the same turn of the loop. A failed assertion leaves just the lambda, so the Esc queued
        // next still closes the viewer.
        Check([&want, columns, lines, top] {
            for (int row = 0; row < 25 && top + row < lines; ++row)
                for (int column = 0; column < 80; ++column)
                    ASSERT_EQ(pc::read_cell(column + 1, row + 1),
                              want[static_cast<size_t>(top + row) * columns + column].word)
                        << "screen cell " << column + 1 << "," << row + 1;
        });
        Press({pc::kKeyEsc});
        ANSI_Reader("ART.ANS", sauce);
        EXPECT_EQ(StepsLeft(), 0u);
        ++shown;
    }
    // Keeps the test from passing when the folder is there but nearly all of its files were
    // skipped.
    EXPECT_GT(shown, 20);
}

}  // namespace
