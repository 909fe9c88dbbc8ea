// Drives from ARTPACK_DRIVES, current drive and directories, the program file.
#include <algorithm>

#include "tests/dos/dos_fixture.h"

namespace {

using namespace dos_test;

// Checks how the ARTPACK_DRIVES setting and the host working directory become DOS drives, a
// current drive and a current directory for each drive. A test lays out host folders under top_,
// calls use_drives when it needs other drives than the fixture's C: and D:, and compares the DOS
// paths that dir_of gives. The drive state belongs to the whole process, so use_drives must run
// after the folders it points to are made, and the fixture restores the setting afterwards.
class DosDrives : public DosFolder {};

// Gives the directory or "error N" as one string, so that a test compares both outcomes the same
// way. Drive -1 stands for the current drive.
std::string dir_of(int drive) {
    char text[128];
    int rc = pc::current_dir(drive, text, sizeof text);
    return rc == pc::kDosOk ? text : "error " + std::to_string(rc);
}

TEST_F(DosDrives, StartInTheWorkingDirectory) {
    EXPECT_EQ(pc::current_drive(), 2);
    EXPECT_EQ(dir_of(-1), "C:\\WORK");
    EXPECT_EQ(dir_of(3), "D:\\");
    EXPECT_EQ(dir_of(0), "error " + std::to_string(pc::kDosInvalidDrive));
    fs::create_directories(work_ / "Long Folder Name" / "art");
    use_drives("C=" + c_.string(), work_ / "Long Folder Name" / "art");
    // The alias drops the spaces, keeps six letters and adds a number: "Long Folder Name" becomes
    // LONGFO~1.
    EXPECT_EQ(dir_of(-1), "C:\\WORK\\LONGFO~1\\ART");
    char tiny[8];
    // The path has 20 characters and its ending zero, so 8 bytes cannot hold it; the call fails
    // rather than cutting it short.
    EXPECT_EQ(pc::current_dir(-1, tiny, sizeof tiny), pc::kDosInvalidFunction);
}

TEST_F(DosDrives, TheDriveSettingIsReadStrictly) {
    fs::create_directories(top_ / "x");
    fs::create_directories(top_ / "y");
    const std::string x = (top_ / "x").string(), y = (top_ / "y").string();
    struct Case {
        std::string setting;
        std::vector<int> drives;
        bool complains;
    };
    // A bad entry is skipped and the good ones beside it still count: in the third case only the
    // first C= remains of a list with a word without "=", a relative folder, a two-letter drive
    // and a second C=. With no usable entry at all there is still a drive C:.
    const Case cases[] = {
        {"C=" + x + ",D=" + y, {2, 3}, false},
        {"c=" + x + ",Z=" + y, {2, 25}, false},
        {"C=" + x + ",bad,D=relative,EE=" + y + ",C=" + y + ",", {2}, true},
        {"1=" + x + ",D=" + y, {3}, true},
        {"", {2}, false},
        {"garbage", {2}, true},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        use_drives(c.setting, top_);
        std::string complaint = testing::internal::GetCapturedStderr();
        std::vector<int> drives;
        for (int d = 0; d < 26; ++d)
            if (pc::drive_exists(d)) drives.push_back(d);
        EXPECT_EQ(drives, c.drives) << c.setting;
        // Looks for "ignoring" and not for just any output, because top_ lies on none of the
        // drives x and y and that brings a message of its own.
        EXPECT_EQ(complaint.find("ignoring") != std::string::npos, c.complains)
            << c.setting << ": " << complaint;
        // The count is the highest drive number plus one, not how many exist: C: and Z: give 26.
        // Each case must leave at least one drive for back() to read.
        EXPECT_EQ(pc::drive_count(), drives.back() + 1);
    }
    testing::internal::CaptureStderr();
    // Several bad entries share one complaint line. The working directory is on C: here, so no
    // second message adds to the count.
    use_drives("C=" + x + ",bad,worse,D=", top_ / "x");
    std::string complaint = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(complaint.begin(), complaint.end(), '\n'), 1) << complaint;
    EXPECT_NE(complaint.find("\"worse\""), std::string::npos) << complaint;
}

TEST_F(DosDrives, TheDeepestDriveHoldsTheWorkingDirectory) {
    // The working directory top_/c/WORK lies under both drives; E: wins because its folder is the
    // deeper one, and C: then starts at its root.
    use_drives("C=" + top_.string() + ",E=" + c_.string(), work_);
    EXPECT_EQ(pc::current_drive(), 4);
    EXPECT_EQ(dir_of(-1), "E:\\WORK");
    EXPECT_EQ(dir_of(2), "C:\\");
}

TEST_F(DosDrives, AWorkingDirectoryOnNoDriveStartsAtARoot) {
    fs::create_directories(top_ / "elsewhere");
    testing::internal::CaptureStderr();
    use_drives("D=" + c_.string(), top_ / "elsewhere");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no drive"), std::string::npos);
    EXPECT_EQ(pc::current_drive(), 3);
    EXPECT_EQ(dir_of(-1), "D:\\");
}

TEST_F(DosDrives, SelectingADrive) {
    pc::set_drive(3);
    EXPECT_EQ(pc::current_drive(), 3) << "a drive that is not ready can be selected";
    pc::set_drive(7);
    EXPECT_EQ(pc::current_drive(), 3) << "a drive that does not exist cannot";
    pc::set_drive(-1);
    pc::set_drive(26);
    EXPECT_EQ(pc::current_drive(), 3);
    EXPECT_TRUE(pc::drive_exists(3));
    EXPECT_FALSE(pc::drive_exists(7));
}

TEST_F(DosDrives, ChangeDirectory) {
    fs::create_directories(work_ / "Art Work" / "inner");
    write_file(work_ / "FILE.TXT", "");
    struct Case {
        const char* path;
        int rc;
        const char* after;
    };
    // The cases run in order and each starts in the directory the one before it left. A ".." at
    // the root stays there, and a failed change leaves the directory as it was.
    const Case cases[] = {
        {"artwor~1", pc::kDosOk, "C:\\WORK\\ARTWOR~1"},
        {"INNER", pc::kDosOk, "C:\\WORK\\ARTWOR~1\\INNER"},
        {"..", pc::kDosOk, "C:\\WORK\\ARTWOR~1"},
        {"\\", pc::kDosOk, "C:\\"},
        {"..\\..\\..", pc::kDosOk, "C:\\"},
        {"c:\\work\\art work\\inner\\", pc::kDosOk, "C:\\WORK\\ARTWOR~1\\INNER"},
        {"C:\\WORK\\..\\..\\WORK", pc::kDosOk, "C:\\WORK"},
        {"NOWHERE", pc::kDosPathNotFound, "C:\\WORK"},
        {"FILE.TXT", pc::kDosPathNotFound, "C:\\WORK"},
        {"", pc::kDosPathNotFound, "C:\\WORK"},
        {"Q:\\", pc::kDosInvalidDrive, "C:\\WORK"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::change_dir(c.path), c.rc) << c.path;
        EXPECT_EQ(dir_of(-1), c.after) << c.path;
    }
}

TEST_F(DosDrives, EachDriveKeepsItsOwnDirectory) {
    fs::create_directories(top_ / "e" / "PICS");
    fs::create_directories(c_ / "OTHER");
    use_drives("C=" + c_.string() + ",E=" + (top_ / "e").string(), work_);
    ASSERT_EQ(pc::change_dir("E:\\PICS"), pc::kDosOk);
    EXPECT_EQ(pc::current_drive(), 2) << "changing E:'s directory does not select E:";
    EXPECT_EQ(dir_of(-1), "C:\\WORK");
    pc::set_drive(4);
    EXPECT_EQ(dir_of(-1), "E:\\PICS");
    // A path with a drive letter but no leading backslash starts from that drive's own directory,
    // even while E: is current: C:\WORK, up to C:\, then OTHER.
    ASSERT_EQ(pc::change_dir("C:..\\OTHER"), pc::kDosOk);
    EXPECT_EQ(dir_of(2), "C:\\OTHER");
    write_file(top_ / "e" / "PICS" / "ONE.RIP", "");
    EXPECT_EQ(search_names("*.RIP", 0), std::vector<std::string>{"ONE.RIP"});
}

TEST_F(DosDrives, TheProgramFileCanBeOpenedByItsName) {
    // Written as two literals because E is a hex digit and would be read as part of the \x7f
    // escape.
    const char* elf_magic =
        "\x7f"
        "ELF";
    for (bool on_a_drive : {true, false}) {
        // With the host root as C: the program file has a DOS path; with only c_ as C: it lies on
        // no drive, and dos_open must still take the name program_path gives.
        use_drives(on_a_drive ? "C=/" : "C=" + c_.string(), work_);
        std::string name = pc::program_path();
        EXPECT_EQ(name.rfind("C:\\", 0) == 0, on_a_drive) << name;
        int handle = -1;
        ASSERT_EQ(pc::dos_open(name.c_str(), pc::OpenMode::Read, &handle), pc::kDosOk) << name;
        // Five zeroed bytes for a read of four, so the text stays ended for the comparison.
        char head[5] = {};
        unsigned done = 0;
        pc::dos_read(handle, head, 4, &done);
        EXPECT_STREQ(head, elf_magic);
        pc::dos_close(handle);
    }
}

}  // namespace
