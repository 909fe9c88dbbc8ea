// Files written whole or not at all: never through a link planted at a temporary name, two
// writers of one target never mixing their bytes, and no temporary file left when a signal
// ends the writer.
#include "platform/machine/temp_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

class TempFile : public ::testing::Test {
   protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("temp-file-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The names in the folder other than `except`.
    std::vector<std::string> Others(const std::string& except) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename() != except) names.push_back(entry.path().filename());
        return names;
    }

    fs::path dir_;
};

TEST_F(TempFile, ALinkAtEveryNameItMightTakeIsNeverWrittenThrough) {
    std::ofstream(dir_ / "victim") << "keep";
    // Links at every temporary name this process could use next, one to a file and the
    // others dangling into a folder that a write through them would fill.
    fs::create_directories(dir_ / "elsewhere");
    const std::string prefix = ".picture.png." + std::to_string(getpid()) + "-";
    for (int n = 1; n <= 3000; ++n)
        fs::create_symlink(n == 1 ? dir_ / "victim" : dir_ / "elsewhere" / std::to_string(n),
                           dir_ / (prefix + std::to_string(n) + ".new"));
    const std::string target = (dir_ / "picture.png").string();
    EXPECT_FALSE(pc::write_file_safely(target, "new", 3));
    EXPECT_EQ(read_file(dir_ / "victim"), "keep");
    EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
    EXPECT_FALSE(fs::exists(dir_ / "picture.png"));
}

TEST_F(TempFile, ALinkAtTheTargetIsReplacedNotFollowed) {
    std::ofstream(dir_ / "victim") << "keep";
    fs::create_symlink(dir_ / "victim", dir_ / "exit.bin");
    ASSERT_TRUE(pc::write_file_safely((dir_ / "exit.bin").string(), "new", 3));
    EXPECT_EQ(read_file(dir_ / "victim"), "keep");
    EXPECT_FALSE(fs::is_symlink(dir_ / "exit.bin"));
    EXPECT_EQ(read_file(dir_ / "exit.bin"), "new");
    EXPECT_EQ(Others("exit.bin"), std::vector<std::string>{"victim"});
}

// Two processes write the same target over and over while a third reads it: every read
// finds one writer's whole contents.
TEST_F(TempFile, TwoWritersOfOneTargetNeverMixTheirBytes) {
    const std::string target = (dir_ / "shared.bin").string();
    const size_t size = 1 << 20;
    std::vector<pid_t> writers;
    for (const char fill : {'a', 'b'}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string bytes(size, fill);
            bool ok = true;
            for (int i = 0; i < 40; ++i)
                ok = pc::write_file_safely(target, bytes.data(), size) && ok;
            _exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int torn = 0, reads = 0;
    for (int running = 2; running > 0;) {
        const std::string now = read_file(target);
        if (!now.empty()) {
            ++reads;
            torn += now.size() != size || now.find_first_not_of(now[0]) != std::string::npos;
        }
        for (pid_t& pid : writers) {
            int status = 0;
            if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
                pid = -1;
                --running;
            }
        }
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(Others("shared.bin"), std::vector<std::string>{});
}

// A writer ended by a signal in the middle of its write takes its temporary file with it.
TEST_F(TempFile, ASignalThatEndsTheWriterRemovesItsTemporaryFile) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1}) {
        SCOPED_TRACE(strsignal(sig));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::string temp;
            const int fd = pc::open_temp_file((dir_ / "picture.png").string(), &temp);
            const char said = fd >= 0 ? '!' : '?';
            [[maybe_unused]] const ssize_t n = write(ready[1], &said, 1);
            for (;;) pause();
        }
        close(ready[1]);
        char said = 0;
        ASSERT_EQ(read(ready[0], &said, 1), 1);
        close(ready[0]);
        EXPECT_EQ(said, '!');
        EXPECT_EQ(Others("").size(), 1u) << "the temporary file is there while it writes";
        kill(pid, sig);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "ended as the signal says";
        EXPECT_EQ(Others(""), std::vector<std::string>{});
    }
}

}  // namespace
