// GetSAUCE on the files a user has: a record alone, another version, bytes after the
// record, short and empty files, a missing one.
#include "artview/sauce.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_machine.h"

namespace {

using namespace artview_test;

class Sauce : public ArtFolder {};

// Fills the record with a known byte, so a test can tell whether GetSAUCE wrote to it.
artview::SAUCEREC Marked() {
    artview::SAUCEREC r{};
    std::memset(&r, '?', sizeof r);
    return r;
}

// Compares byte by byte, so a write to a single field is enough to fail.
bool Untouched(const artview::SAUCEREC& r) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    for (size_t i = 0; i < sizeof r; ++i)
        if (bytes[i] != '?') return false;
    return true;
}

TEST_F(Sauce, FindsRecordsAndTellsWhenThereIsNone) {
    artview::SAUCEREC record = Record(artview::kDataCharacter, artview::kFileAnsi, 80, 42, 1, 300);
    // 35 characters fill the title with no room for a terminating zero, so the copy is given a
    // length.
    std::memcpy(record.Title, "A title of exactly thirty-five chrs", 35);
    artview::SAUCEREC other = record;
    std::memcpy(other.Version, "01", 2);
    const std::string last128(128, 'x');

    // found and overwritten are separate because the caller's record may be filled even when the
    // answer is 0.
    struct Case {
        const char* name;
        std::string bytes;
        int found;
        bool overwritten;
    };
    // With "more" appended, the last 128 bytes start at the fifth byte of the record, so they no
    // longer begin with its ID. The 127-byte file is one byte short of a record, and then nothing
    // is handed over.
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
        // The result must equal the file's last 128 bytes, whether or not they were accepted as a
        // record.
        EXPECT_EQ(0, std::memcmp(&got, c.bytes.data() + c.bytes.size() - 128, 128));
    }
}

TEST_F(Sauce, TheFieldsLieWhereTheFileHasThem) {
    artview::SAUCEREC record = Record(artview::kDataBinaryText, 80, 0, 0, 1, 28480);
    std::memcpy(record.Title, "A title of exactly thirty-five chrs", 35);
    std::memcpy(record.Author, "Twenty characters ab", 20);
    // The data is 28480 zero bytes, the same number the record gives as FileSize.
    WriteFile("PIC.BIN", Tagged(std::string(28480, 0), record));
    artview::SAUCEREC got{};
    ASSERT_EQ(artview::GetSAUCE("PIC.BIN", &got), 1);
    EXPECT_EQ(std::string(got.Title, 35), "A title of exactly thirty-five chrs");
    EXPECT_EQ(std::string(got.Author, 20), "Twenty characters ab");
    EXPECT_EQ(got.FileSize, 28480);
    EXPECT_EQ(got.DataType, artview::kDataBinaryText);
    EXPECT_EQ(got.FileType, 80);
    EXPECT_EQ(got.Flags, artview::kIceColours);
    // Turning the struct back into bytes checks its layout: padding or a field of another size
    // would shift the offsets below. 28480 is 0x6F40, so byte 90 holds 0x40.
    const std::string bytes = RecordBytes(got);
    EXPECT_EQ(static_cast<uint8_t>(bytes[90]), 28480 & 0xFF) << "FileSize little-endian at 90";
    EXPECT_EQ(static_cast<uint8_t>(bytes[95]), 80) << "FileType at 95";
    EXPECT_EQ(static_cast<uint8_t>(bytes[104]), 1) << "Flags at 104";
}

TEST_F(Sauce, AFileThatCannotBeOpenedHasNoRecord) {
    artview::SAUCEREC got = Marked();
    // A file that cannot be opened gives the same result as one too short for a record: 0, with
    // the caller's record left alone.
    EXPECT_EQ(artview::GetSAUCE("MISSING.ANS", &got), 0);
    EXPECT_TRUE(Untouched(got));
}

}  // namespace
