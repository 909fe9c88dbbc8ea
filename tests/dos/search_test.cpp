// Directory search: masks, wildcards, attributes, concurrent searches, stable aliases.
#include <sys/stat.h>

#include "tests/dos/dos_fixture.h"

namespace {

using namespace dos_test;
using Names = std::vector<std::string>;

// What a test for a file's existence asks for.
constexpr uint8_t kEveryAttribute = pc::kAttrReadOnly | pc::kAttrHidden | pc::kAttrSystem |
                                    pc::kAttrVolume | pc::kAttrDirectory | pc::kAttrArchive;

class DosSearch : public DosFolder {
   protected:
    // Overriding SetUp hides the base's version from gtest, so it has to be called here, and
    // before the files are written into its folder.
    void SetUp() override {
        DosFolder::SetUp();
        write_file(work_ / "logo.ans", "logo");
        // A size of 300 does not fit in one byte, so a shortened size would show up as 44.
        write_file(work_ / "ART.BIN", std::string(300, 'b'));
        // The leading dot is what makes a host file hidden to DOS, here and for .git below; the
        // missing write permission makes ro.ans read-only.
        write_file(work_ / ".hidden.ans", "h");
        write_file(work_ / "README", "r");
        write_file(work_ / "ro.ans", "r");
        fs::permissions(work_ / "ro.ans", fs::perms::owner_read);
        fs::create_directories(work_ / "SUB");
        fs::create_directories(work_ / ".git");
        // A pipe is neither a file nor a folder to DOS, and no expected list below contains it.
        ASSERT_EQ(mkfifo((work_ / "PIPE").c_str(), 0644), 0);
    }
};

// The hidden and directory bits add entries to the plain files; read-only and archive change
// nothing, as RO.ANS turns up under mask 0 too. GIT~1 is both hidden and a folder, so it needs
// both bits. The volume bit alone finds nothing, yet combined with the other bits it does not get
// in the way.
TEST_F(DosSearch, MasksAndPatterns) {
    struct Case {
        const char* pattern;
        uint8_t mask;
        Names names;
    };
    // search_names hands back an error as a single element holding the code in decimal, so
    // failures fit in the same table as lists of names.
    const std::string no_more = std::to_string(pc::kDosNoMoreFiles);
    const Case cases[] = {
        {"*.ANS", pc::kAttrReadOnly | pc::kAttrArchive, {"LOGO.ANS", "RO.ANS"}},
        {"*.ans", pc::kAttrHidden, {"HIDDEN~1.ANS", "LOGO.ANS", "RO.ANS"}},
        {"*.*", 0, {"ART.BIN", "LOGO.ANS", "README", "RO.ANS"}},
        {"*.*", pc::kAttrDirectory, {".", "..", "ART.BIN", "LOGO.ANS", "README", "RO.ANS", "SUB"}},
        {"*.*",
         pc::kAttrDirectory | pc::kAttrHidden,
         {".", "..", "ART.BIN", "GIT~1", "HIDDEN~1.ANS", "LOGO.ANS", "README", "RO.ANS", "SUB"}},
        {"*", 0, {"README"}},
        {"*.RIP", 0, {no_more}},
        {"*.*", pc::kAttrVolume, {no_more}},
        {"LOGO.ANS", 0, {"LOGO.ANS"}},
        {"SUB", 0, {no_more}},
        {"SUB", pc::kAttrDirectory, {"SUB"}},
        {"hidden~1.ans", kEveryAttribute, {"HIDDEN~1.ANS"}},
        {"SUB", kEveryAttribute, {"SUB"}},
        {"C:\\WORK\\*.BIN", 0, {"ART.BIN"}},
        {"C:\\*.*", pc::kAttrDirectory, {"WORK"}},
        {"NOWHERE\\*.*", 0, {std::to_string(pc::kDosPathNotFound)}},
    };
    // The mask is a uint8_t, which a stream would print as a character without the cast.
    for (const Case& c : cases)
        EXPECT_EQ(search_names(c.pattern, c.mask), c.names) << c.pattern << " mask " << int(c.mask);
}

TEST_F(DosSearch, ReportsAttributesSizeAndDate) {
    struct Case {
        const char* pattern;
        uint8_t attr;
        uint32_t size;
    };
    const Case cases[] = {
        {"LOGO.ANS", pc::kAttrArchive, 4},
        {"ART.BIN", pc::kAttrArchive, 300},
        {"RO.ANS", pc::kAttrArchive | pc::kAttrReadOnly, 1},
        {"SUB", pc::kAttrDirectory, 0},
        {"HIDDEN~1.ANS", pc::kAttrArchive | pc::kAttrHidden, 1},
    };
    // Read-only and archive are left out since they do not filter: RO.ANS is still found, and its
    // attributes still report both.
    const uint8_t every = pc::kAttrDirectory | pc::kAttrHidden | pc::kAttrSystem;
    for (const Case& c : cases) {
        pc::FindData found{};
        ASSERT_EQ(pc::find_first(c.pattern, every, &found), pc::kDosOk) << c.pattern;
        EXPECT_EQ(found.attr, c.attr) << c.pattern;
        EXPECT_EQ(found.size, c.size) << c.pattern;
        const int kYearShift = 9;
        // A DOS date keeps the years since 1980 in its top seven bits, above four bits of month
        // and five of day. A file made in 2024 gives 44 after the shift.
        EXPECT_GE(1980 + (found.date >> kYearShift), 2020) << c.pattern;
    }
}

// Each search has to keep its position with its own FindData. The three are started one after
// another and then advanced in a different order, so a position shared between them would give
// wrong names.
TEST_F(DosSearch, ConcurrentSearchesKeepTheirOwnPlace) {
    pc::FindData bins{}, anses{}, dirs{};
    ASSERT_EQ(pc::find_first("*.ANS", 0, &anses), pc::kDosOk);
    ASSERT_EQ(pc::find_first("*.BIN", 0, &bins), pc::kDosOk);
    ASSERT_EQ(pc::find_first("*.*", pc::kAttrDirectory, &dirs), pc::kDosOk);
    EXPECT_STREQ(anses.name, "LOGO.ANS");
    EXPECT_STREQ(dirs.name, ".");
    EXPECT_EQ(pc::find_next(&bins), pc::kDosNoMoreFiles);
    ASSERT_EQ(pc::find_next(&dirs), pc::kDosOk);
    EXPECT_STREQ(dirs.name, "..");
    ASSERT_EQ(pc::find_next(&anses), pc::kDosOk);
    EXPECT_STREQ(anses.name, "RO.ANS");
    EXPECT_EQ(pc::find_next(&anses), pc::kDosNoMoreFiles);
    // Asking again after the end gives the same answer, and the record keeps the last name found.
    EXPECT_EQ(pc::find_next(&anses), pc::kDosNoMoreFiles);
    EXPECT_STREQ(anses.name, "RO.ANS");
}

// The searches are dropped after their first match, with no call to end them. Whatever a search
// holds on to must therefore not come from a fixed supply that a thousand of them could use up.
TEST_F(DosSearch, AbandonedSearchesDoNotRunOut) {
    for (int i = 0; i < 1000; ++i) {
        pc::FindData found{};
        ASSERT_EQ(pc::find_first("*.ANS", 0, &found), pc::kDosOk);
    }
    EXPECT_EQ(search_names("*.ANS", 0), (Names{"LOGO.ANS", "RO.ANS"}));
}

// The same pattern and mask list "." and ".." in the working folder; in the root they must be
// absent.
TEST_F(DosSearch, RootHasNoParentEntries) {
    ASSERT_EQ(pc::change_dir("\\"), pc::kDosOk);
    EXPECT_EQ(search_names("*.*", pc::kAttrDirectory), Names{"WORK"});
}

// The three names share the alias stem COMMON once their spaces are dropped. In byte order the
// capital C puts "Common Prefix First.ans" first, and the space in "common prefix second.ans"
// sorts before the 'p' of "commonprefixthird.ans".
TEST_F(DosSearch, AliasesStayTheSameAcrossScansAndCreationOrders) {
    const char* longs[] = {"common prefix second.ans", "Common Prefix First.ans",
                           "commonprefixthird.ans"};
    fs::create_directories(work_ / "ONE");
    fs::create_directories(work_ / "TWO");
    // Each file contains its own long name, so reading it back tells which file an alias opened.
    // The second folder is filled in the opposite order.
    for (int i = 0; i < 3; ++i) write_file(work_ / "ONE" / longs[i], longs[i]);
    for (int i = 2; i >= 0; --i) write_file(work_ / "TWO" / longs[i], longs[i]);
    const Names expected = {"COMMON~1.ANS", "COMMON~2.ANS", "COMMON~3.ANS"};
    EXPECT_EQ(search_names("ONE\\*.ANS", 0), expected);
    pc::dos_host::reload_drives();
    EXPECT_EQ(search_names("ONE\\*.ANS", 0), expected);
    EXPECT_EQ(search_names("TWO\\*.ANS", 0), expected);
    // Each alias opens the same long name in both folders.
    for (const char* folder : {"ONE\\", "TWO\\"}) {
        int handle = -1;
        std::string name = std::string(folder) + "COMMON~1.ANS";
        ASSERT_EQ(pc::dos_open(name.c_str(), pc::OpenMode::Read, &handle), pc::kDosOk);
        // The buffer is zeroed and one byte is held back from the read, so the text always ends in
        // a null for the comparison.
        char text[64] = {};
        unsigned done = 0;
        pc::dos_read(handle, text, sizeof text - 1, &done);
        EXPECT_STREQ(text, "Common Prefix First.ans") << folder;
        pc::dos_close(handle);
    }
}

// The first search runs before the file exists, so a listing remembered from it would be out of
// date. Both the create and the delete have to show in the next search.
TEST_F(DosSearch, SeesFilesCreatedAndDeletedThroughDos) {
    EXPECT_EQ(search_names("*.TXT", 0), Names{std::to_string(pc::kDosNoMoreFiles)});
    int handle = -1;
    ASSERT_EQ(pc::dos_open("NEW.TXT", pc::OpenMode::Create, &handle), pc::kDosOk);
    pc::dos_close(handle);
    EXPECT_EQ(search_names("*.TXT", 0), Names{"NEW.TXT"});
    ASSERT_EQ(pc::dos_delete("NEW.TXT"), pc::kDosOk);
    EXPECT_EQ(search_names("*.TXT", 0), Names{std::to_string(pc::kDosNoMoreFiles)});
}

}  // namespace
