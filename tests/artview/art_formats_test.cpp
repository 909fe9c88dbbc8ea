// The table of art formats: the kind a record or a name says, the short names a user gives,
// and the file specifications the browser lists.
#include "artview/art_formats.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace artview;

// Lies outside the 0 to 255 a DataType byte can hold, so a table row can tell "no record at all"
// from a real record whose DataType is 0.
constexpr int kNoRecord = -1;

TEST(ArtFormats, TheKindOfAFileFromItsRecordElseItsName) {
    struct Case {
        const char* name;
        int dataType;  // kNoRecord: the file has none
        int fileType;
        const char* file;
        int kind;
    };
    // Rows with a record mostly carry a name that says something else, to show which of the two
    // wins. The record does, except for DataType 0 and 2, and for binary text on an .ADF or .IDF
    // name, where the name decides.
    const Case cases[] = {
        {"no record: .ANS", kNoRecord, 0, "ART.ANS", kKindAnsi},
        {"no record: a name of any case", kNoRecord, 0, "logo.Xb", kKindXBin},
        {"no record: .ADF", kNoRecord, 0, "A.ADF", kKindArtWorx},
        {"no record: .IDF", kNoRecord, 0, "A.IDF", kKindIceDraw},
        {"no record: .PCB", kNoRecord, 0, "A.PCB", kKindPcBoard},
        {"no record: .TND", kNoRecord, 0, "A.TND", kKindTundra},
        {"no record: .NFO is plain text", kNoRecord, 0, "FILE_ID.NFO", kKindText},
        {"no record: .DIZ", kNoRecord, 0, "FILE_ID.DIZ", kKindText},
        {"no record: .RIP", kNoRecord, 0, "A.RIP", kKindRip},
        {"no record: .ZIP is no art", kNoRecord, 0, "A.ZIP", kKindNone},
        {"no record: no extension", kNoRecord, 0, "README", kKindNone},
        {"no record: a dot in a folder's name only", kNoRecord, 0, "C:\\ART.ANS\\README",
         kKindNone},
        {"ANSI record", 1, 1, "A.TXT", kKindAnsi},
        {"ANSImation record", 1, 2, "A.ANS", kKindAnsi},
        {"ASCII record is plain text", 1, 0, "A.ANS", kKindText},
        {"PCBoard record", 1, 4, "A.ANS", kKindPcBoard},
        {"TundraDraw record", 1, 8, "A.ANS", kKindTundra},
        {"RIP record", 1, 3, "A.ANS", kKindRip},
        {"Avatar record is drawn as ANSI", 1, 5, "A.AVT", kKindAnsi},
        {"binary text record", 5, 80, "A.ANS", kKindBinaryText},
        {"binary text record on an .ADF", 5, 40, "A.ADF", kKindArtWorx},
        {"binary text record on an .IDF", 5, 40, "A.IDF", kKindIceDraw},
        {"XBin record", 6, 0, "A.BIN", kKindXBin},
        {"a record of DataType 0 leaves it to the name", 0, 0, "A.PCB", kKindPcBoard},
        {"a graphics record leaves it to the name", 2, 0, "A.GIF", kKindNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SAUCEINFO_T sauce{};
        sauce.found = c.dataType != kNoRecord;
        // The marker must become 0 before the cast: -1 as a uint8_t would be 255, a DataType that
        // no row means.
        sauce.rec.DataType = static_cast<uint8_t>(c.dataType == kNoRecord ? 0 : c.dataType);
        sauce.rec.FileType = static_cast<uint8_t>(c.fileType);
        EXPECT_EQ(ART_Kind(sauce, c.file), c.kind);
    }
}

TEST(ArtFormats, ShortNamesAndTheBrowsersList) {
    const char* tags[] = {"ans", "bin", "xb", "adf", "idf", "pcb", "tnd", "asc", "rip"};
    for (const char* tag : tags) {
        const int kind = ART_KindOfTag(tag);
        // ASSERT rather than EXPECT: the next line follows the pointer ART_Format returns, so an
        // unknown tag must end the test here.
        ASSERT_NE(kind, kKindNone) << tag;
        EXPECT_STREQ(ART_Format(kind)->tag, tag);
    }
    EXPECT_EQ(ART_KindOfTag("gif"), kKindNone);
    EXPECT_EQ(ART_KindOfTag("ANS"), kKindNone) << "as they are written";
    EXPECT_STREQ(ART_FileSpecs(),
                 "*.ans *.bin *.xb *.adf *.idf *.pcb *.tnd *.asc *.nfo *.diz *.txt");
    // The list expected above is 64 characters long, so a terminating zero fits too. Adding a
    // format lengthens it by six or so.
    EXPECT_LT(std::strlen(ART_FileSpecs()), 128u) << "the file scan's work area";
    for (int i = 0; i < kArtFormatCount; ++i) {
        const ARTFORMAT_T& f = kArtFormats[i];
        // The comparison works both ways: it fails for a kind that lacks a loader and also for one
        // of the three listed kinds that has one.
        EXPECT_EQ(f.load == nullptr,
                  f.kind == kKindAnsi || f.kind == kKindBinaryText || f.kind == kKindRip)
            << f.tag << ": every kind but those of their own viewers has a loader";
    }
}

}  // namespace
