// Critical errors: the handler is called with the DOS device error and its answer becomes
// the failing call's error code.
#include <cerrno>

#include "tests/dos/dos_fixture.h"

namespace {

using namespace dos_test;

// Checks that a drive that is not ready, or a device that fails a write, reaches the installed
// handler, and that a nonzero answer comes back as the result of the DOS call. test_handler adds
// what it is given to calls and returns answer; the tests share both. SetUp empties calls but
// leaves answer alone, so a test whose handler is called sets it first. Reads fail on D:, whose
// folder is missing, and writes fail on C: by injected faults.
struct Call {
    unsigned deverr, errval;
};
std::vector<Call> calls;
int answer = 0;

int test_handler(unsigned deverr, unsigned errval, void*) {
    calls.push_back({deverr, errval});
    return answer;
}

class DosCritical : public DosFolder {
   protected:
    void SetUp() override {
        DosFolder::SetUp();
        calls.clear();
        pc::set_critical_handler(test_handler);
    }
};

// Drives count from A: as 0, so C: is 2 and D: is 3.
constexpr int kDriveD = 3;
constexpr unsigned kNotReady = 2, kWriteProtect = 0, kGeneralFailure = 0x0C;
// Bits of deverr above its low byte, which holds the drive number when a disk fails.
constexpr unsigned kWriteBit = 0x100, kCharacterDevice = 0x8000;

TEST_F(DosCritical, ADriveThatIsNotReadyIsAnsweredByTheHandler) {
    struct Case {
        const char* what;
        int (*call)();
    };
    const Case cases[] = {
        {"find_first",
         [] {
             pc::FindData found{};
             return pc::find_first("D:\\*.*", pc::kAttrDirectory, &found);
         }},
        {"dos_open",
         [] {
             int handle = -1;
             return pc::dos_open("D:\\ART.ANS", pc::OpenMode::Read, &handle);
         }},
        {"dos_create_replacing",
         [] {
             int handle = -1;
             return pc::dos_create_replacing("D:\\NEW.TXT", &handle);
         }},
        {"change_dir", [] { return pc::change_dir("D:\\ART"); }},
        {"dos_delete on the current drive",
         [] {
             // The name has no drive letter, so D: must be current for the delete; C: is selected
             // again so that the second reply starts from the same state.
             pc::set_drive(kDriveD);
             int rc = pc::dos_delete("OLD.TXT");
             pc::set_drive(2);
             return rc;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two different replies show that the result is the handler's answer and not a fixed code.
        for (int reply : {1, 3}) {
            calls.clear();
            answer = reply;
            EXPECT_EQ(c.call(), reply);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].deverr & 0xFF, unsigned(kDriveD));
            // Both bits are clear even for the create and the delete: D: already fails before
            // anything is written.
            EXPECT_EQ(calls[0].deverr & (kWriteBit | kCharacterDevice), 0u);
            EXPECT_EQ(calls[0].errval & 0xFF, kNotReady);
        }
    }
}

TEST_F(DosCritical, WithoutAHandlerTheCallFailsWithTheDeviceError) {
    pc::set_critical_handler(nullptr);
    EXPECT_EQ(search_names("D:\\*.*", 0),
              std::vector<std::string>{std::to_string(pc::kDosNotReady)});
    EXPECT_TRUE(calls.empty());
}

TEST_F(DosCritical, AnAnswerOfZeroStillFails) {
    answer = 0;
    EXPECT_EQ(pc::change_dir("D:\\"), pc::kDosNotReady);
}

// The drives are not reloaded between the two searches, so a drive's folder is looked for again at
// each call. The first result, "1", is the handler's answer as search_names reports a failure.
TEST_F(DosCritical, RetryFindsTheDriveOnceItIsThere) {
    answer = 1;
    EXPECT_EQ(search_names("D:\\*.*", 0), std::vector<std::string>{"1"});
    fs::create_directories(top_ / "missing");
    write_file(top_ / "missing" / "ART.ANS", "");
    EXPECT_EQ(search_names("D:\\*.*", 0), std::vector<std::string>{"ART.ANS"});
}

TEST_F(DosCritical, DeviceErrorsOfWritesAndOrdinaryFailures) {
    struct Case {
        const char* what;
        int err;
        bool critical;
        unsigned code;
    };
    const Case cases[] = {
        {"input/output error", EIO, true, kGeneralFailure},
        {"no medium", ENOMEDIUM, true, kNotReady},
        {"read-only file system", EROFS, true, kWriteProtect},
        {"disk full is a short write", ENOSPC, false, 0},
        {"permission is an ordinary failure", EACCES, false, 0},
    };
    answer = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        int handle = -1;
        ASSERT_EQ(pc::dos_open("OUT.BIN", pc::OpenMode::Create, &handle), pc::kDosOk);
        pc::dos_host::inject_write_fault(0, c.err);
        // Starts at 1 so that the 0 expected below must come from dos_write.
        unsigned done = 1;
        int rc = pc::dos_write(handle, "data", 4, &done);
        pc::dos_host::inject_write_fault(-1, 0);
        pc::dos_close(handle);
        EXPECT_EQ(done, 0u);
        if (c.critical) {
            EXPECT_EQ(rc, 3);
            ASSERT_EQ(calls.size(), 1u);
            // The whole value is compared: 2 | 0x100 = 0x102.
            EXPECT_EQ(calls[0].deverr, 2u | kWriteBit) << "drive C:, a write";
            EXPECT_EQ(calls[0].errval & 0xFF, c.code);
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(rc, c.err == ENOSPC ? pc::kDosOk : pc::kDosAccessDenied);
        }
    }
}

}  // namespace
