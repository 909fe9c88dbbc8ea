// Files replaced safely: the old file stays as it was unless every step succeeded.
#include <sys/wait.h>

#include <cerrno>

#include "tests/dos/dos_fixture.h"

namespace {

using namespace dos_test;

class DosReplace : public DosFolder {
   protected:
    // Host names in the working folder, to see that no temporary file stays behind.
    std::vector<std::string> names_here() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work_))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives no fixed order, so the names are sorted to compare with a
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Replaces `name` with `text` and commits; the commit's result.
    int replace(const char* name, const std::string& text) {
        int handle = -1;
        // A refusal at this point is returned as it is; there is then no handle to write to or
        // commit.
        int rc = pc::dos_create_replacing(name, &handle);
        if (rc != pc::kDosOk) return rc;
        unsigned done = 0;
        // The write's result is not looked at, since a failed write also shows in the commit's
        // result, which is what the callers compare.
        pc::dos_write(handle, text.data(), static_cast<unsigned>(text.size()), &done);
        return pc::dos_commit(handle);
    }
};

// The DOS name in capitals finds the lower-case host file. The new contents must come under the
// old host name and with the old permissions, though they are first written to another file. The
// group's read right without one for others makes a mode that a newly made file would seldom have
// by chance.
TEST_F(DosReplace, ReplacesTheOldFileWhenAllWentWell) {
    write_file(work_ / "koltapp.txt", "old application");
    fs::permissions(work_ / "koltapp.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(replace("KOLTAPP.TXT", "new application"), pc::kDosOk);
    EXPECT_EQ(read_file(work_ / "koltapp.txt"), "new application");
    EXPECT_EQ(fs::status(work_ / "koltapp.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names_here(), std::vector<std::string>{"koltapp.txt"});
}

// With no old file to take a host name from, the name is used just as the caller spelled it.
TEST_F(DosReplace, CreatesANewFileUnderTheGivenName) {
    EXPECT_EQ(replace("KOLTAPP.TXT", "text"), pc::kDosOk);
    EXPECT_EQ(read_file(work_ / "KOLTAPP.TXT"), "text");
    EXPECT_EQ(names_here(), std::vector<std::string>{"KOLTAPP.TXT"});
}

TEST_F(DosReplace, CloseCommitsLikeCommit) {
    write_file(work_ / "OUT.TXT", "old");
    int handle = -1;
    ASSERT_EQ(pc::dos_create_replacing("OUT.TXT", &handle), pc::kDosOk);
    unsigned done = 0;
    pc::dos_write(handle, "new", 3, &done);
    EXPECT_EQ(pc::dos_close(handle), pc::kDosOk);
    EXPECT_EQ(read_file(work_ / "OUT.TXT"), "new");
}

// A write budget of 10 lets ten of the 100 bytes through before the error; -1 means no write
// fault. Whatever step fails, the old contents must survive and the temporary file must be gone
// after the commit.
TEST_F(DosReplace, AFailureLeavesTheOldFileIntact) {
    struct Case {
        const char* what;
        long write_budget;
        int write_err, sync_err, commit_rc;
    };
    const Case cases[] = {
        {"disk full in the middle of a write", 10, ENOSPC, 0, pc::kDosDiskFull},
        {"disk full before anything is written", 0, ENOSPC, 0, pc::kDosDiskFull},
        {"the flush to disk fails", -1, 0, ENOSPC, pc::kDosDiskFull},
        {"an input/output error on the flush", -1, 0, EIO, pc::kDosGeneralFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(work_ / "OUT.TXT", "old contents");
        int handle = -1;
        ASSERT_EQ(pc::dos_create_replacing("OUT.TXT", &handle), pc::kDosOk);
        // The faults are set only after the create has succeeded, so they strike the write or the
        // flush and not the opening.
        pc::dos_host::inject_write_fault(c.write_budget, c.write_err);
        pc::dos_host::inject_sync_fault(c.sync_err);
        const std::string text(100, 'n');
        unsigned done = 0;
        // The write reports success even when the disk is full; the error is kept and comes out at
        // the commit. A caller must therefore check the commit before it takes the file as saved.
        EXPECT_EQ(pc::dos_write(handle, text.data(), 100, &done), pc::kDosOk);
        EXPECT_EQ(pc::dos_commit(handle), c.commit_rc);
        // Both faults are cleared before the folder is examined and the next row writes its own
        // old file.
        pc::dos_host::inject_write_fault(-1, 0);
        pc::dos_host::inject_sync_fault(0);
        EXPECT_EQ(read_file(work_ / "OUT.TXT"), "old contents");
        EXPECT_EQ(names_here(), std::vector<std::string>{"OUT.TXT"});
    }
}

// Three of the 14 bytes fit. As there was no old file, the folder must end up empty, with neither
// a short NEW.TXT nor a temporary file.
TEST_F(DosReplace, ANewFileThatFailsIsNotCreated) {
    pc::dos_host::inject_write_fault(3, ENOSPC);
    EXPECT_EQ(replace("NEW.TXT", "never complete"), pc::kDosDiskFull);
    EXPECT_TRUE(names_here().empty());
}

// These refusals come from the create, before anything is written. The host would let a rename
// replace a read-only file, as that needs write access only to the folder, so the file's own mode
// has to be checked. A wildcard in the name gives the same error as a missing folder.
TEST_F(DosReplace, RefusesWhatCannotBeReplaced) {
    write_file(work_ / "RO.TXT", "keep");
    fs::permissions(work_ / "RO.TXT", fs::perms::owner_read);
    fs::create_directories(work_ / "DIR");
    EXPECT_EQ(replace("RO.TXT", "x"), pc::kDosAccessDenied);
    EXPECT_EQ(replace("DIR", "x"), pc::kDosAccessDenied);
    EXPECT_EQ(replace("NODIR\\X.TXT", "x"), pc::kDosPathNotFound);
    EXPECT_EQ(replace("A?.TXT", "x"), pc::kDosPathNotFound);
    EXPECT_EQ(read_file(work_ / "RO.TXT"), "keep");
}

TEST_F(DosReplace, ALinkStaysALink) {
    write_file(work_ / "REAL.TXT", "old");
    fs::create_symlink("REAL.TXT", work_ / "LINK.TXT");
    EXPECT_EQ(replace("LINK.TXT", "new"), pc::kDosOk);
    EXPECT_TRUE(fs::is_symlink(work_ / "LINK.TXT"));
    EXPECT_EQ(read_file(work_ / "REAL.TXT"), "new");
}

TEST_F(DosReplace, AnUnfinishedReplacementIsDiscardedAtTheEnd) {
    write_file(work_ / "OUT.TXT", "old");
    int handle = -1;
    ASSERT_EQ(pc::dos_create_replacing("OUT.TXT", &handle), pc::kDosOk);
    unsigned done = 0;
    pc::dos_write(handle, "half", 4, &done);
    pc::dos_host::discard_replacements();
    EXPECT_EQ(read_file(work_ / "OUT.TXT"), "old");
    EXPECT_EQ(names_here(), std::vector<std::string>{"OUT.TXT"});
    // Discarding also ends the handle, so a late commit cannot put the half-written text in place.
    EXPECT_EQ(pc::dos_commit(handle), pc::kDosInvalidHandle);
}

// The block runs in a child process, as dos_exit does not return; the parent then looks at the
// same folder. The child neither commits nor closes, so ending the program must itself drop the
// temporary file.
TEST_F(DosReplace, AProgramEndingMidReplacementKeepsTheOldFile) {
    write_file(work_ / "OUT.TXT", "old");
    EXPECT_EXIT(
        {
            int handle = -1;
            pc::dos_create_replacing("OUT.TXT", &handle);
            unsigned done = 0;
            pc::dos_write(handle, "half", 4, &done);
            pc::dos_exit(7);
        },
        testing::ExitedWithCode(7), "");
    EXPECT_EQ(read_file(work_ / "OUT.TXT"), "old");
    EXPECT_EQ(names_here(), std::vector<std::string>{"OUT.TXT"});
}

// A run killed while it replaced a file leaves its temporary file; the next replace of
// that file removes the leftovers whose process is gone, and nothing else.
TEST_F(DosReplace, LeftoversOfRunsThatAreGoneAreRemoved) {
    // This yields a process number that is known to be free: the child ends at once, and waitpid
    // reaps it, since an ended child keeps its number until then. It leaves by _exit so that it
    // runs none of the test program's exit handlers.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const std::string gone = std::to_string(child), live = std::to_string(getppid()),
                      self = std::to_string(getpid());
    // A leftover is named by a dot, the file's name, the process number, a dash, a counter and
    // .new; the counter may have more than one digit.
    const std::vector<std::string> removed = {
        ".KOLTAPP.TXT." + gone + "-1.new",
        ".KOLTAPP.TXT." + gone + "-17.new",
    };
    const std::vector<std::string> kept = {
        ".KOLTAPP.TXT." + live + "-1.new",   // its process still runs
        ".KOLTAPP.TXT." + self + "-9.new",   // perhaps a replacement of this process
        ".OTHER.TXT." + gone + "-1.new",     // another file's
        ".KOLTAPP.TXT." + gone + "-1.new~",  // other names
        ".KOLTAPP.TXT." + gone + ".new",    ".KOLTAPP.TXT.x" + gone + "-1.new",
        ".KOLTAPP.TXT." + gone + "-.new",   "KOLTAPP.TXT." + gone + "-1.new",
    };
    write_file(work_ / "KOLTAPP.TXT", "old");
    for (const std::string& name : removed) write_file(work_ / name, "half");
    for (const std::string& name : kept) write_file(work_ / name, "other");
    EXPECT_EQ(replace("KOLTAPP.TXT", "new"), pc::kDosOk);
    EXPECT_EQ(read_file(work_ / "KOLTAPP.TXT"), "new");
    // All the kept names must still be there beside the replaced file, sorted as names_here sorts
    // them. One missing or one extra fails the test.
    std::vector<std::string> expected = kept;
    expected.push_back("KOLTAPP.TXT");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_here(), expected);
}

}  // namespace
