// Writing KOLTAPP.TXT through DOS: the whole text or nothing. A failure at any step, the
// final close and flush included, shows the disk error and ends with status 1, leaving an
// earlier file exactly as it was and no partial file beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "answer_sheets.h"
#include "appform/application_writer.h"
#include "platform/dos/host.h"
#include "test_machine.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

using namespace appform_test;

class ApplicationFile : public ::testing::Test {
   protected:
    void SetUp() override {
        home_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("appform-file-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        pc::dos_host::reload_drives();
        ResetMachine();
        appform::AnswerSheet = ArtistSheet();
    }
    void TearDown() override {
        pc::dos_host::inject_write_fault(-1, 0);
        pc::dos_host::inject_sync_fault(0);
        fs::current_path(home_);
        pc::dos_host::reload_drives();
        fs::remove_all(dir_);
    }

    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path home_, dir_;
};

TEST_F(ApplicationFile, ReplacesAnEarlierFileWhole) {
    std::ofstream(dir_ / "KOLTAPP.TXT") << std::string(3000, 'x');
    appform::WriteApplicationFile();
    EXPECT_EQ(test_support::read_file(dir_ / "KOLTAPP.TXT"),
              test_support::read_file(fs::path(SOURCE_DIR) / "tests/appform/expected/artist.txt"));
    EXPECT_EQ(Files(), std::vector<std::string>{"KOLTAPP.TXT"});
}

TEST_F(ApplicationFile, AFailureKeepsTheEarlierFile) {
    struct Case {
        const char* name;
        long write_budget;  // bytes written before writes fail; -1: no fault
        int sync_error;     // the flush at the close fails with it; 0: no fault
    };
    const Case cases[] = {
        {"the first write fails", 0, 0},
        {"a write fails part way", 100, 0},
        {"the flush at the close fails", -1, ENOSPC},
    };
    const std::string earlier = "an earlier application\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir_ / "KOLTAPP.TXT", std::ios::binary) << earlier;
        EXPECT_EXIT(
            {
                pc::dos_host::inject_write_fault(c.write_budget, ENOSPC);
                pc::dos_host::inject_sync_fault(c.sync_error);
                Press("Space");
                appform::WriteApplicationFile();
            },
            ::testing::ExitedWithCode(1), "");
        EXPECT_EQ(test_support::read_file(dir_ / "KOLTAPP.TXT"), earlier);
        EXPECT_EQ(Files(), std::vector<std::string>{"KOLTAPP.TXT"});
    }
}

}  // namespace
