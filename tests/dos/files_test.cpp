// DOS file handles: text and binary reads, writes, seeks, names resolved back to host
// files, appends that fail.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "tests/dos/dos_fixture.h"

namespace {

using namespace dos_test;
using pc::OpenMode;
using pc::SeekFrom;

// Checks the DOS file calls against real files in the host folder behind C:\WORK. A test writes a
// file with write_file, opens it by a DOS name, works on it through the handle and compares the
// results, the error codes and often the bytes left on the host. read_all drains a handle in
// pieces of a chosen size, so that a result that depends on the size of the reads shows up. The
// append tests inject write and sync faults, which the fixture clears again.
class DosFiles : public DosFolder {};

// Everything a handle gives, read `piece` bytes at a time.
std::string read_all(int handle, unsigned piece) {
    std::string out;
    std::vector<char> buffer(piece);
    unsigned done = 0;
    // Only a read of 0 bytes ends the loop; a short read does not. The piece must be at least 1,
    // since a read of nothing would look like the end.
    do {
        EXPECT_EQ(pc::dos_read(handle, buffer.data(), piece, &done), pc::kDosOk);
        out.append(buffer.data(), done);
    } while (done > 0);
    return out;
}

TEST_F(DosFiles, TextModeDropsCarriageReturnsAndEndsAtTheMarker) {
    // Seven letters and 121 fillers make the 128 bytes of a SAUCE record.
    const std::string record = "SAUCE00" + std::string(121, 'x');
    struct Case {
        const char* what;
        std::string bytes, text;
    };
    const Case cases[] = {
        {"CR LF lines", "ONE\r\nTWO\r\n", "ONE\nTWO\n"},
        {"a lone CR is dropped too", "ab\rcd", "abcd"},
        {"the marker ends the input, the record after it is not read", "ART\r\n\x1A" + record,
         "ART\n"},
        {"only the first marker counts",
         "A\x1A"
         "B\x1A"
         "C",
         "A"},
        {"a file that is only the marker", "\x1A", ""},
        {"no marker: all of it", std::string(5000, 'z'), std::string(5000, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(work_ / "T.TXT", c.bytes);
        // Small pieces make a CR LF pair or the marker fall on the border between two reads; 8192
        // takes even the 5000-byte file in one.
        for (unsigned piece : {1u, 3u, 8192u}) {
            int handle = -1;
            ASSERT_EQ(pc::dos_open("T.TXT", OpenMode::Text, &handle), pc::kDosOk);
            EXPECT_EQ(read_all(handle, piece), c.text) << "read " << piece << " at a time";
            EXPECT_EQ(pc::dos_close(handle), pc::kDosOk);
        }
    }
}

TEST_F(DosFiles, TextModeSeeksByFileBytesAndNeverPassesTheMarker) {
    write_file(work_ / "T.TXT",
               "AB\r\nCD\x1A"
               "SAUCE00");
    int handle = -1;
    ASSERT_EQ(pc::dos_open("T.TXT", OpenMode::Text, &handle), pc::kDosOk);
    uint32_t pos = 0;
    // Offsets count the bytes of the file, with the CR: byte 3 is the LF. Counted in the text that
    // is read, 3 would be the C.
    ASSERT_EQ(pc::dos_seek(handle, 3, SeekFrom::Start, &pos), pc::kDosOk);
    EXPECT_EQ(read_all(handle, 2), "\nCD");
    // Having met the marker must not stick to the handle: after a seek back the same text is read
    // again.
    ASSERT_EQ(pc::dos_seek(handle, 0, SeekFrom::Start, &pos), pc::kDosOk);
    EXPECT_EQ(read_all(handle, 100), "AB\nCD");
    // Straight past the marker without reading up to it first.
    pc::dos_close(handle);
    ASSERT_EQ(pc::dos_open("T.TXT", OpenMode::Text, &handle), pc::kDosOk);
    // The marker is byte 6, so 8 lies inside the record behind it. This handle has not read the
    // marker yet, and still nothing may come out.
    ASSERT_EQ(pc::dos_seek(handle, 8, SeekFrom::Start, &pos), pc::kDosOk);
    EXPECT_EQ(read_all(handle, 100), "");
    pc::dos_close(handle);
}

TEST_F(DosFiles, BinaryReadsEverythingAndSeeksPastTheEnd) {
    // Split in two because the C after \x1A would be read as a third hex digit.
    const std::string bytes =
        "AB\r\n\x1A"
        "CD";
    write_file(work_ / "B.BIN", bytes);
    int handle = -1;
    ASSERT_EQ(pc::dos_open("B.BIN", OpenMode::Read, &handle), pc::kDosOk);
    // DOS keeps handles 0 to 4 for the standard devices.
    EXPECT_GE(handle, 5);
    EXPECT_EQ(read_all(handle, 3), bytes);
    uint32_t pos = 0;
    // A seek past the end is allowed and gives 7 + 100 = 107; the read there succeeds with 0
    // bytes.
    ASSERT_EQ(pc::dos_seek(handle, 100, SeekFrom::End, &pos), pc::kDosOk);
    EXPECT_EQ(pos, bytes.size() + 100);
    char c;
    unsigned done = 1;
    EXPECT_EQ(pc::dos_read(handle, &c, 1, &done), pc::kDosOk);
    EXPECT_EQ(done, 0u);
    // 107 - 1000 lies before the start of the file, which is refused.
    EXPECT_EQ(pc::dos_seek(handle, -1000, SeekFrom::Current, &pos), pc::kDosInvalidFunction);
    unsigned written = 0;
    EXPECT_EQ(pc::dos_write(handle, "x", 1, &written), pc::kDosAccessDenied);
    EXPECT_EQ(pc::dos_close(handle), pc::kDosOk);
}

TEST_F(DosFiles, WritesExtendAndAZeroByteWriteSetsTheLength) {
    int handle = -1;
    ASSERT_EQ(pc::dos_open("NEW.DAT", OpenMode::Create, &handle), pc::kDosOk);
    unsigned done = 0;
    ASSERT_EQ(pc::dos_write(handle, "HELLO", 5, &done), pc::kDosOk);
    EXPECT_EQ(done, 5u);
    uint32_t pos = 0;
    // Leaves a gap of three bytes after HELLO, at 5 to 7, which must read as zeros.
    ASSERT_EQ(pc::dos_seek(handle, 8, SeekFrom::Start, &pos), pc::kDosOk);
    ASSERT_EQ(pc::dos_write(handle, "!", 1, &done), pc::kDosOk);
    // The length 9 is given because the text has zeros inside. The handle is still open, so a
    // write must reach the host file without waiting for the close.
    EXPECT_EQ(read_file(work_ / "NEW.DAT"), std::string("HELLO\0\0\0!", 9));
    ASSERT_EQ(pc::dos_seek(handle, 2, SeekFrom::Start, &pos), pc::kDosOk);
    // As in DOS, writing 0 bytes cuts or extends the file to the current position, here 2.
    ASSERT_EQ(pc::dos_write(handle, "", 0, &done), pc::kDosOk);
    EXPECT_EQ(read_file(work_ / "NEW.DAT"), "HE");
    pc::dos_close(handle);
}

TEST_F(DosFiles, HandlesStartAtFiveAreReusedAndRunOut) {
    write_file(work_ / "A.TXT", "a");
    std::vector<int> handles;
    int handle = -1, rc = pc::kDosOk;
    while ((rc = pc::dos_open("A.TXT", OpenMode::Read, &handle)) == pc::kDosOk) {
        handles.push_back(handle);
        // Ends the test if the handles never run out.
        ASSERT_LT(handles.size(), 1000u);
    }
    EXPECT_EQ(rc, pc::kDosTooManyFiles);
    ASSERT_FALSE(handles.empty());
    EXPECT_EQ(handles.front(), 5);
    // Frees one handle in the middle of a full table. Closing it twice is an error, and the next
    // open can only get that same number back.
    EXPECT_EQ(pc::dos_close(handles[2]), pc::kDosOk);
    EXPECT_EQ(pc::dos_close(handles[2]), pc::kDosInvalidHandle);
    ASSERT_EQ(pc::dos_open("A.TXT", OpenMode::Read, &handle), pc::kDosOk);
    EXPECT_EQ(handle, handles[2]);
    handles[2] = handle;
    for (int h : handles) pc::dos_close(h);
    char c;
    unsigned done;
    // One number below the first file handle and a negative one: both must be refused, not used as
    // an index.
    EXPECT_EQ(pc::dos_read(4, &c, 1, &done), pc::kDosInvalidHandle);
    EXPECT_EQ(pc::dos_read(-1, &c, 1, &done), pc::kDosInvalidHandle);
}

TEST_F(DosFiles, NamesResolveCaseInsensitivelyAndByAlias) {
    // Both long names begin with the same six letters, so they need the aliases VERYLO~1 and
    // VERYLO~2 to be told apart.
    write_file(work_ / "verylongname.ans", "first");
    write_file(work_ / "verylongother.ans", "second");
    write_file(work_ / "Logo.Ans", "logo");
    write_file(work_ / "PICTURES.RIP", "pictures");
    fs::create_directories(work_ / "Sub Folder");
    write_file(work_ / "Sub Folder" / "inner.txt", "inner");
    struct Case {
        const char* name;
        const char* contents;
    };
    // Each name must lead to its host file whatever its case, by long name or alias, with either
    // slash, through "." and "..", and with a dot or space at its end.
    const Case cases[] = {
        {"VERYLO~1.ANS", "first"},
        {"verylo~2.ans", "second"},
        {"verylongother.ans", "second"},
        {"VERYLONGOTHER.ANS", "second"},
        {"LOGO.ANS", "logo"},
        {"C:\\WORK\\logo.ans", "logo"},
        {"c:/work/LOGO.ANS", "logo"},
        {"C:\\WORK\\SUBFOL~1\\INNER.TXT.", "inner"},
        {"SUBFOL~1\\INNER.TXT", "inner"},
        {"..\\WORK\\.\\SUBFOL~1\\..\\LOGO.ANS", "logo"},
        {"PICTURESQUE.RIP", "pictures"},  // cut to 8.3 as DOS does, as the search finds it
        {"pictures.ripx", "pictures"},
        {"LOGO.ANS ", "logo"},
    };
    for (const Case& c : cases) {
        int handle = -1;
        ASSERT_EQ(pc::dos_open(c.name, OpenMode::Read, &handle), pc::kDosOk) << c.name;
        EXPECT_EQ(read_all(handle, 64), c.contents) << c.name;
        pc::dos_close(handle);
    }
}

TEST_F(DosFiles, FailuresGiveDosErrors) {
    write_file(work_ / "FILE.TXT", "x");
    write_file(work_ / "RO.TXT", "read only");
    fs::permissions(work_ / "RO.TXT", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directories(work_ / "DIR");
    // Opening a FIFO for reading normally waits for a writer, so it has to be refused or the test
    // would hang.
    ASSERT_EQ(mkfifo((work_ / "PIPE").c_str(), 0644), 0);
    struct Case {
        const char* name;
        OpenMode mode;
        int rc;
    };
    // A missing file differs from a missing folder on the way to it, and a file used as a folder
    // counts as the latter. An unknown drive is "path not found" here, while change_dir calls it
    // an invalid drive. Append does not create a missing file.
    const Case cases[] = {
        {"MISSING.TXT", OpenMode::Read, pc::kDosFileNotFound},
        {"NODIR\\FILE.TXT", OpenMode::Read, pc::kDosPathNotFound},
        {"FILE.TXT\\X", OpenMode::Read, pc::kDosPathNotFound},
        {"Q:\\FILE.TXT", OpenMode::Read, pc::kDosPathNotFound},
        {"DIR", OpenMode::Read, pc::kDosAccessDenied},
        {"PIPE", OpenMode::Read, pc::kDosAccessDenied},
        {"RO.TXT", OpenMode::Update, pc::kDosAccessDenied},
        {"RO.TXT", OpenMode::Create, pc::kDosAccessDenied},
        {"BAD*.TXT", OpenMode::Create, pc::kDosPathNotFound},
        {"MISSING.TXT", OpenMode::Append, pc::kDosFileNotFound},
    };
    for (const Case& c : cases) {
        int handle = -1;
        EXPECT_EQ(pc::dos_open(c.name, c.mode, &handle), c.rc) << c.name;
    }
    int handle = -1;
    EXPECT_EQ(pc::dos_open("RO.TXT", OpenMode::Read, &handle), pc::kDosOk);
    pc::dos_close(handle);
    // The host would let a read-only file be removed, since that depends on its folder's
    // permissions; DOS refuses.
    EXPECT_EQ(pc::dos_delete("RO.TXT"), pc::kDosAccessDenied);
    EXPECT_EQ(pc::dos_delete("DIR"), pc::kDosAccessDenied);
    EXPECT_EQ(pc::dos_delete("file.txt"), pc::kDosOk);
    EXPECT_FALSE(fs::exists(work_ / "FILE.TXT"));
    EXPECT_EQ(pc::dos_delete("FILE.TXT"), pc::kDosFileNotFound);
}

TEST_F(DosFiles, ParentsNeverLeaveTheDrive) {
    write_file(c_ / "ROOT.TXT", "root");
    // The working directory is C:\WORK, so each name has more ".." than there are folders; the
    // extra ones stay at the root.
    for (const char* name : {"..\\..\\..\\ROOT.TXT", "C:\\..\\..\\ROOT.TXT", "/../ROOT.TXT"}) {
        int handle = -1;
        ASSERT_EQ(pc::dos_open(name, OpenMode::Read, &handle), pc::kDosOk) << name;
        EXPECT_EQ(read_all(handle, 16), "root");
        pc::dos_close(handle);
    }
    // Host folders above the drive's folder stay out of reach.
    for (const char* name : {"C:\\..\\..\\..\\..\\..\\ETC\\PASSWD", "../../../../../etc/passwd",
                             "/etc/passwd", "..\\..\\c\\ROOT.TXT"}) {
        // The last name would find the file if ".." went to the host: up from WORK to top_, then
        // into c. Held at the root it means C:\C\ROOT.TXT, whose folder does not exist.
        int handle = -1;
        EXPECT_EQ(pc::dos_open(name, OpenMode::Read, &handle), pc::kDosPathNotFound) << name;
    }
}

TEST_F(DosFiles, AppendWritesAtTheEnd) {
    write_file(work_ / "ART.ANS", "art");
    int handle = -1;
    ASSERT_EQ(pc::dos_open("ART.ANS", OpenMode::Append, &handle), pc::kDosOk);
    unsigned done = 0;
    ASSERT_EQ(pc::dos_write(handle, "\x1A", 1, &done), pc::kDosOk);
    ASSERT_EQ(pc::dos_write(handle, "SAUCE", 5, &done), pc::kDosOk);
    char c;
    // A handle opened for appending cannot read.
    EXPECT_EQ(pc::dos_read(handle, &c, 1, &done), pc::kDosAccessDenied);
    EXPECT_EQ(pc::dos_close(handle), pc::kDosOk);
    EXPECT_EQ(read_file(work_ / "ART.ANS"), "art\x1ASAUCE");
}

TEST_F(DosFiles, FailedAppendIsCutBackToTheOldLength) {
    write_file(work_ / "ART.ANS", "art");
    int handle = -1;
    ASSERT_EQ(pc::dos_open("ART.ANS", OpenMode::Append, &handle), pc::kDosOk);
    unsigned done = 0;
    ASSERT_EQ(pc::dos_write(handle, "\x1A", 1, &done), pc::kDosOk);
    // The fault is set at 50, inside the 128-byte record, so the record's write fails partway.
    pc::dos_host::inject_write_fault(50, ENOSPC);
    const std::string record(128, 'R');
    // A full disk is a short write, reported by the count; the file is as it was.
    EXPECT_EQ(pc::dos_write(handle, record.data(), 128, &done), pc::kDosOk);
    EXPECT_EQ(done, 0u);
    // The cut goes back to the length at the open, 3 bytes, so the marker that was written without
    // an error is gone too.
    EXPECT_EQ(read_file(work_ / "ART.ANS"), "art");
    // The fault is lifted, so the 0 bytes below come from the handle, which remembers its failure.
    pc::dos_host::inject_write_fault(-1, 0);
    EXPECT_EQ(pc::dos_write(handle, "late", 4, &done), pc::kDosOk);
    EXPECT_EQ(done, 0u) << "nothing may be appended after a failed write";
    pc::dos_close(handle);
    EXPECT_EQ(read_file(work_ / "ART.ANS"), "art");
}

TEST_F(DosFiles, AppendThatCannotReachTheDiskIsCutBackAtClose) {
    write_file(work_ / "ART.ANS", "art");
    int handle = -1;
    ASSERT_EQ(pc::dos_open("ART.ANS", OpenMode::Append, &handle), pc::kDosOk);
    unsigned done = 0;
    ASSERT_EQ(pc::dos_write(handle, "more", 4, &done), pc::kDosOk);
    // The write has already succeeded; only the sync at the close fails. So dos_close has to
    // report the full disk and take the four bytes off again, and a caller must check its result.
    pc::dos_host::inject_sync_fault(ENOSPC);
    EXPECT_EQ(pc::dos_close(handle), pc::kDosDiskFull);
    EXPECT_EQ(read_file(work_ / "ART.ANS"), "art");
}

}  // namespace
