// GetSAUCE and ReadSAUCE on the files a user has: a record alone, another version, bytes
// after the record, short and empty files, a missing one; records as editors write them, with
// and without a comment block and an end-of-file mark in front, and in the old layout; and
// what their flags and font names ask for.
#include "artview/sauce.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_machine.h"

namespace {

using namespace artview_test;

// Writes small files into the test folder and reads them back through the SAUCE functions.
// GetSAUCE hands over the raw last 128 bytes, ReadSAUCE works out from them where the art ends and
// what the flags mean, and ReadSAUCEComments needs the info that ReadSAUCE filled for the same
// file. The remaining functions take a record already in memory. The helpers build the records,
// comment blocks and marker patterns that these cases share.
class Sauce : public ArtFolder {};

// Fills a record with '?' rather than zeros, because a real record may well hold zero bytes and an
// overwrite with those would go unseen.
artview::SAUCEREC Marked() {
    artview::SAUCEREC r{};
    std::memset(&r, '?', sizeof r);
    return r;
}

// True when all bytes of the record still hold the '?' that Marked put there.
bool Untouched(const artview::SAUCEREC& r) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    for (size_t i = 0; i < sizeof r; ++i)
        if (bytes[i] != '?') return false;
    return true;
}

TEST_F(Sauce, FindsRecordsAndTellsWhenThereIsNone) {
    artview::SAUCEREC record = Record(artview::kDataCharacter, artview::kFileAnsi, 80, 42, 1, 300);
    // The text fills all 35 bytes of the field, which leaves no room for a terminating zero, hence
    // memcpy instead of a string copy.
    std::memcpy(record.Title, "A title of exactly thirty-five chrs", 35);
    artview::SAUCEREC other = record;
    std::memcpy(other.Version, "01", 2);
    const std::string last128(128, 'x');

    struct Case {
        const char* name;
        std::string bytes;
        int found;
        // Kept apart from found, because the caller's record can be overwritten although the
        // answer is 0: the last 128 bytes are copied even when they turn out to be no record. Four
        // bytes of "more" shift that window, so it starts four bytes into the real record. With
        // 127 bytes there is no full window and nothing is written.
        bool overwritten;
    };
    const Case cases[] = {
        {"a record alone is found", RecordBytes(record), 1, true},
        {"art, mark and record", Tagged(std::string(300, 'a'), record), 1, true},
        {"another version is accepted", Tagged("art", other), 1, true},
        {"a record with bytes after it is no record", Tagged("art", record) + "more", 0, true},
        {"128 bytes that are no record are still handed over", last128, 0, true},
        {"a file shorter than a record", std::string(127, 'S'), 0, false},
        {"an empty file", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("ART.ANS", c.bytes);
        artview::SAUCEREC got = Marked();
        EXPECT_EQ(artview::GetSAUCE("ART.ANS", &got), c.found);
        if (!c.overwritten) {
            EXPECT_TRUE(Untouched(got));
            continue;
        }
        // Compares with the tail of the file. The offset size - 128 cannot go below zero, since
        // the shorter cases have left the loop body above.
        EXPECT_EQ(0, std::memcmp(&got, c.bytes.data() + c.bytes.size() - 128, 128));
    }
}

TEST_F(Sauce, TheFieldsLieWhereTheFileHasThem) {
    artview::SAUCEREC record = Record(artview::kDataBinaryText, 80, 0, 0, 1, 28480);
    std::memcpy(record.Title, "A title of exactly thirty-five chrs", 35);
    std::memcpy(record.Author, "Twenty characters ab", 20);
    WriteFile("PIC.BIN", Tagged(std::string(28480, 0), record));
    artview::SAUCEREC got{};
    ASSERT_EQ(artview::GetSAUCE("PIC.BIN", &got), 1);
    // The length is given because the field has no terminating zero; reading it as a C string
    // would run on into the next field.
    EXPECT_EQ(std::string(got.Title, 35), "A title of exactly thirty-five chrs");
    EXPECT_EQ(std::string(got.Author, 20), "Twenty characters ab");
    EXPECT_EQ(got.FileSize, 28480);
    EXPECT_EQ(got.DataType, artview::kDataBinaryText);
    EXPECT_EQ(got.FileType, 80);
    EXPECT_EQ(got.TFlags, artview::kIceColours);
    const std::string bytes = RecordBytes(got);
    // 28480 is 0x6F40, so the low byte 0x40 has to come first.
    EXPECT_EQ(static_cast<uint8_t>(bytes[90]), 28480 & 0xFF) << "FileSize little-endian at 90";
    EXPECT_EQ(static_cast<uint8_t>(bytes[95]), 80) << "FileType at 95";
    EXPECT_EQ(static_cast<uint8_t>(bytes[104]), 0) << "Comments at 104";
    EXPECT_EQ(static_cast<uint8_t>(bytes[105]), 1) << "TFlags at 105";
}

// A comment block of the given lines, as editors put it in front of the record.
std::string CommentBlock(std::initializer_list<std::string> lines) {
    std::string block = "COMNT";
    // Adding 64 blanks and then cutting to 64 characters pads a short line and trims a long one.
    // The 5-byte heading and 64 bytes per line make a block of 69 bytes for one line and 133 for
    // two. The block holds no count, so the record's Comments has to match it.
    for (const std::string& line : lines) block += (line + std::string(64, ' ')).substr(0, 64);
    return block;
}

// Works on a copy, so the records shared by several cases stay as they are. It sets the bytes at
// 104 and 105 together because the old layout has its flags where the standard one has the comment
// count.
artview::SAUCEREC WithComments(artview::SAUCEREC r, uint8_t comments, uint8_t tflags) {
    r.Comments = comments;
    r.TFlags = tflags;
    return r;
}

TEST_F(Sauce, WhereTheArtEndsAndWhetherItAsksForIceColours) {
    const std::string art(300, 'a');
    const artview::SAUCEREC ansi =
        Record(artview::kDataCharacter, artview::kFileAnsi, 80, 25, 0, 300);
    artview::SAUCEREC wrong_size = ansi;
    wrong_size.FileSize = 5000;
    artview::SAUCEREC no_size = ansi;
    no_size.FileSize = 0;
    const std::string mark(1, '\x1a');
    const std::string one = CommentBlock({"a comment"});
    struct Case {
        const char* name;
        std::string bytes;
        int comments;
        uint32_t art_length;
        int ice;
    };
    // A comment count is believed when a block stands in front of the record. Without one, a 1 at
    // 104 is read as old flags: comments becomes 0 and the odd value means iCE, while 2 is even
    // and does not. In the case with FileSize 5000 the file has 300 + 69 + 128 = 497 bytes, and
    // taking off record and block leaves 300 bytes of art. With FileSize 0 and no mark it is the
    // 429 bytes less 128, which is 301.
    const Case cases[] = {
        {"standard: the flags at 105", art + mark + RecordBytes(WithComments(ansi, 0, 1)), 0, 300,
         1},
        {"standard without iCE", art + mark + RecordBytes(WithComments(ansi, 0, 0)), 0, 300, 0},
        {"a comment block in front is no art",
         art + mark + one + RecordBytes(WithComments(ansi, 1, 0)), 1, 300, 0},
        {"an odd comment count with its block is no iCE",
         art + mark + one + RecordBytes(WithComments(ansi, 1, 0)), 1, 300, 0},
        {"two comment lines",
         art + mark + CommentBlock({"x", "y"}) + RecordBytes(WithComments(ansi, 2, 1)), 2, 300, 1},
        {"the old layout: 104 odd, no block, 105 zero reads as iCE",
         art + mark + RecordBytes(WithComments(ansi, 1, 0)), 0, 300, 1},
        {"104 even in the old layout: no iCE", art + mark + RecordBytes(WithComments(ansi, 2, 0)),
         0, 300, 0},
        {"no mark, no block: FileSize ends the art", art + RecordBytes(WithComments(ansi, 0, 0)), 0,
         300, 0},
        {"a FileSize past the block: the art ends before the block",
         art + one + RecordBytes(WithComments(wrong_size, 1, 0)), 1, 300, 0},
        {"FileSize 0: all in front of the mark",
         art + mark + RecordBytes(WithComments(no_size, 0, 0)), 0, 300, 0},
        {"FileSize 0 without a mark: all in front of the record",
         art + "b" + RecordBytes(WithComments(no_size, 0, 0)), 0, 301, 0},
        {"no record: the whole file", art, 0, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("ART.ANS", c.bytes);
        artview::SAUCEINFO_T info;
        const int found = artview::ReadSAUCE("ART.ANS", &info);
        // The one case without a record consists of the art alone, so a longer file means a
        // record. A new case with extra bytes but no record would need a field of its own.
        EXPECT_EQ(found, c.bytes.size() > art.size() ? 1 : 0);
        EXPECT_EQ(info.found, found);
        EXPECT_EQ(info.comments, c.comments);
        // Without a record ReadSAUCE returns 0 but still sets the length, here to the whole file.
        EXPECT_EQ(info.artLength, c.art_length);
        EXPECT_EQ(info.ice, c.ice);
    }
}

TEST_F(Sauce, TheCommentLinesAreReadAsTheFileHasThem) {
    const artview::SAUCEREC ansi =
        Record(artview::kDataCharacter, artview::kFileAnsi, 80, 25, 0, 3);
    WriteFile("ART.ANS", "art\x1a" + CommentBlock({"first line", "second line"}) +
                             RecordBytes(WithComments(ansi, 2, 0)));
    artview::SAUCEINFO_T info;
    ASSERT_EQ(artview::ReadSAUCE("ART.ANS", &info), 1);
    char lines[3][artview::kCommentLineBytes];
    ASSERT_EQ(artview::ReadSAUCEComments("ART.ANS", info, lines, 3), 2);
    // The line keeps its padding of blanks, so exactly 64 characters are compared.
    EXPECT_EQ(std::string(lines[1], 64),
              (std::string("second line") + std::string(64, ' ')).substr(0, 64));
    EXPECT_EQ(artview::ReadSAUCEComments("ART.ANS", info, lines, 1), 1) << "no more than asked for";
    WriteFile("OLD.ANS", "art\x1a" + RecordBytes(WithComments(ansi, 1, 0)));
    // info is read again for the second file, since ReadSAUCEComments works from it. This record's
    // Comments is 1, but with no block in front it yields no lines.
    ASSERT_EQ(artview::ReadSAUCE("OLD.ANS", &info), 1);
    EXPECT_EQ(artview::ReadSAUCEComments("OLD.ANS", info, lines, 3), 0) << "no block, no lines";
}

TEST_F(Sauce, FlagsAndFontsAskForTheirTextMode) {
    struct Case {
        const char* name;
        uint8_t datatype;
        uint8_t tflags;
        const char* font;
        int letter_spacing, legacy;
        int height, scan_lines, known;
    };
    // Height is the font's and scan lines are the screen's, so 8x8 goes with 400 lines for VGA50
    // but 350 for EGA43. A trailing 437 or blanks do not change the font; code page 850 does, and
    // known becomes 0 along with the 8x16 fallback. In the last case the data type makes both
    // flags and font name count for nothing, and known stays 1.
    const Case cases[] = {
        {"nothing said: 9 dots, the VGA's 8x16", 1, 0, "", 9, 0, 16, 400, 1},
        {"8-dot letter spacing", 1, artview::kLetterSpacing8, "IBM VGA", 8, 0, 16, 400, 1},
        {"9-dot letter spacing", 1, artview::kLetterSpacing9, "IBM VGA 437", 9, 0, 16, 400, 1},
        {"legacy aspect", 1, artview::kAspectLegacy | artview::kLetterSpacing9, "", 9, 1, 16, 400,
         1},
        {"square aspect is not stretched", 5, artview::kAspectSquare, "", 9, 0, 16, 400, 1},
        {"VGA50: 8x8 on 400 lines", 1, 0, "IBM VGA50", 9, 0, 8, 400, 1},
        {"EGA: 8x14 on 350 lines", 5, 0, "IBM EGA", 9, 0, 14, 350, 1},
        {"EGA43: 8x8 on 350 lines", 1, 0, "IBM EGA43 437", 9, 0, 8, 350, 1},
        {"a name padded with blanks", 1, 0, "IBM VGA50       ", 9, 0, 8, 400, 1},
        {"another code page falls back to 8x16", 1, 0, "IBM VGA 850", 9, 0, 16, 400, 0},
        {"an Amiga font falls back to 8x16", 1, 0, "Amiga Topaz 2+", 9, 0, 16, 400, 0},
        {"a record without text settings keeps the standard", 2, 0x0B, "IBM VGA50", 9, 0, 16, 400,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        artview::SAUCEREC r = Record(c.datatype, 1, 80, 25, c.tflags);
        // Copies the name without its terminating zero, so that the blanks of a padded name end
        // the copied bytes just as they would in a file.
        std::memcpy(r.TInfoS, c.font, std::strlen(c.font));
        EXPECT_EQ(artview::SAUCE_LetterSpacing(r), c.letter_spacing);
        EXPECT_EQ(artview::SAUCE_LegacyAspect(r), c.legacy);
        const artview::SAUCEFONT_T font = artview::SAUCE_Font(r);
        EXPECT_EQ(font.height, c.height);
        EXPECT_EQ(font.scanLines, c.scan_lines);
        EXPECT_EQ(font.known, c.known);
    }
}

TEST_F(Sauce, AFileThatCannotBeOpenedHasNoRecord) {
    artview::SAUCEREC got = Marked();
    EXPECT_EQ(artview::GetSAUCE("MISSING.ANS", &got), 0);
    // The failed open must leave the caller's record alone, just like a file that is too short.
    EXPECT_TRUE(Untouched(got));
}

}  // namespace
