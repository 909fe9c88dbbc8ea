// The three scans of the browser's entry table on a machine in the test's process: what each
// lists and in what form, the critical-error answers, a folder that is gone, the table limit.
#include "artview/filelist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "artview/art_formats.h"
#include "artview/critical.h"
#include "artview/message.h"
#include "platform/dos.h"
#include "test_machine.h"

namespace {

using namespace artview_test;
using namespace artview;
namespace fs = std::filesystem;

// The scans append to the table dir from the index they are given and return the new total, or -1
// after a Cancel. The fixture keeps that total in count_, which must match the entries really
// held, since the clean-up releases that many.
class FileList : public ArtFolder {
   protected:
    void TearDown() override {
        FreeList(dir, count_);
        ArtFolder::TearDown();
    }
    // One string for each entry: its kind, a blank and the row as displayed. The kinds seen below
    // are 1 for a drive, 2 for a folder and 3 for a file.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < count_; ++i)
            texts.push_back(std::to_string(dir[i]->index) + " " + dir[i]->desc);
        return texts;
    }
    int count_ = 0;
};

// The browser's specifications: ANSI and binary text first, then the other formats in the
// table's order, each with its record's title; no RIP files (ripview's) and no others.
TEST_F(FileList, EveryArtFormatIsListedAfterAnsiAndBinaryText) {
    // The names run against the expected order: K.ANS comes first and A.TXT last, so a list sorted
    // by name alone would fail.
    const char* files[] = {"A.TXT", "B.DIZ", "C.NFO", "D.ASC", "E.TND", "F.PCB", "G.IDF",
                           "H.ADF", "I.XB",  "J.BIN", "K.ANS", "L.RIP", "M.ZIP", "N.GIF"};
    for (const char* f : files) WriteFile(f, "x");
    WriteFile("O.XB", Tagged("x", [] {
                  SAUCEREC r = Record(kDataXBin, 0, 0, 0);
                  std::memcpy(r.Title, "an xbin", 7);
                  return r;
              }()));
    count_ = BuildFileList(dir, ART_FileSpecs(), 0);
    // A tagged file's row has fixed columns: 14 for the name, 37 for the title with its gap and 20
    // for the author. Here 4 + 10, 7 + 30 and 20 blanks make 71; files without a record show the
    // bare name.
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "3 K.ANS", "3 J.BIN", "3 I.XB",
                           "3 O.XB" + std::string(10, ' ') + "an xbin" + std::string(30 + 20, ' '),
                           "3 H.ADF", "3 G.IDF", "3 F.PCB", "3 E.TND", "3 D.ASC", "3 C.NFO",
                           "3 B.DIZ", "3 A.TXT"}));
}

TEST_F(FileList, DrivesFoldersAndFilesInTheirForms) {
    fs::create_directories(c_ / "SUB");
    WriteFile("SUB/ONLY.BIN", "x");
    WriteFile("SUB/TAGGED.ANS", Tagged("x", [] {
                  SAUCEREC r = Record(kDataCharacter, kFileAnsi, 80, 25);
                  // The title holds a bell and a tab, two control bytes that would upset a row if
                  // they were shown as they are. The author fills its 20 bytes completely, so a
                  // copy that looked for a terminator would run on into the next field.
                  std::memcpy(r.Title, "A \x07 bell\ta tab", 14);
                  std::memcpy(r.Author, "twenty characters!!!", 20);
                  return r;
              }()));
    WriteFile("SUB/.HIDDEN.BIN", "x");
    WriteFile("SUB/RO.BIN", "x");
    // A read-only file is still listed, unlike the one above whose name begins with a dot.
    fs::permissions(c_ / "SUB" / "RO.BIN", fs::perms::owner_read);
    ASSERT_EQ(pc::change_dir("SUB"), pc::kDosOk);
    count_ = BuildDriveList(dir, 0);
    EXPECT_EQ(count_, 2) << "C: and the drive that is not ready, D:";
    // Each scan goes on from the count the last one returned: two drives, then the parent entry,
    // then three files, so dir[3] below is the first file.
    count_ = BuildDirectoryList(dir, count_);
    count_ = BuildFileList(dir, "*.ans *.bin", count_);
    const std::string row = std::string("TAGGED.ANS    ") + "A   bell a tab" +
                            std::string(23, ' ') + "twenty characters!!!";
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1 C:", "1 D:", "2 ..\\", "3 " + row, "3 ONLY.BIN",
                                                 "3 RO.BIN"}))
        << "control bytes of a title show as blanks; a full author has no terminator";
    char name[kDescSize];
    // The entry holds the whole padded row with title and author; the name has to be cut out of it
    // before it can be opened.
    EntryFileName(*dir[3], name, sizeof name);
    EXPECT_STREQ(name, "TAGGED.ANS");
}

TEST_F(FileList, TheRootHasNoParentEntry) {
    fs::create_directories(c_ / "ART");
    count_ = BuildDirectoryList(dir, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"2 ART\\"}));
}

TEST_F(FileList, AFolderRemovedUnderTheListIsNoCancel) {
    fs::create_directories(c_ / "GONE");
    ASSERT_EQ(pc::change_dir("GONE"), pc::kDosOk);
    // The folder is taken away on the host while it is still the current one. No keys are queued,
    // and the unchanged count of 2 differs from the -1 a Cancel would give.
    fs::remove(c_ / "GONE");
    pc::set_critical_handler(handler);
    count_ = BuildDriveList(dir, 0);
    count_ = BuildDirectoryList(dir, count_);
    EXPECT_EQ(count_, 2) << "the drives stay; no error box was answered";
    count_ = BuildFileList(dir, "*.ans", count_);
    EXPECT_EQ(count_, 2);
}

TEST_F(FileList, RetryAndCancelOnADriveThatIsNotReady) {
    pc::set_critical_handler(handler);
    count_ = BuildDriveList(dir, 0);
    // Drives count from A: as 0, so 3 makes D: current, the one that is not ready.
    pc::set_drive(3);
    Press({pc::kKeyEnter});                 // Retry: the scan asks again
    Press({pc::kKeyRight, pc::kKeyEnter});  // Cancel
    EXPECT_EQ(BuildDirectoryList(dir, count_), -1);
    EXPECT_EQ(dir[0], nullptr) << "the drive entries are released too";
    // A cancelled scan has already released the entries, so the count starts again from 0 before
    // the table is filled anew.
    count_ = 0;
    count_ = BuildDriveList(dir, 0);
    Press({pc::kKeyRight, pc::kKeyEnter});
    EXPECT_EQ(BuildFileList(dir, "*.ans *.bin", count_), -1);
    // The second Cancel emptied the table as well; with the old count, TearDown would go through
    // entries that are gone.
    count_ = 0;
    EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(FileList, TheTableStopsAt512AndSaysSo) {
    // The 600 files are more than the table holds, and the drive entries take places in it too, so
    // some files must be left out.
    for (int i = 0; i < 600; ++i) WriteFile("F" + std::to_string(i) + ".ANS", "x");
    // The flag has to be down before the scan, or the check after it would prove nothing. Taking
    // it also clears it.
    EXPECT_FALSE(TakeListFull());
    count_ = BuildDriveList(dir, 0);
    count_ = BuildFileList(dir, "*.ans *.bin", count_);
    EXPECT_EQ(count_, kMaxEntries);
    EXPECT_TRUE(TakeListFull());
    EXPECT_FALSE(TakeListFull()) << "said once";
}

}  // namespace
