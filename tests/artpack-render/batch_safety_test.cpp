// The renderer's pictures written safely whatever the folder holds and whoever else writes
// there: a link planted at a temporary name, two runs writing one picture, a batch stopped
// by a signal; and names that could drive the terminal shown quoted in its messages.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/artpack-render/render_folder.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace fs = std::filesystem;

namespace {

using test_support::read_file;

// A tall ANSI picture that takes the renderer a moment: rows of coloured letters, the
// colours moved on by `seed`.
std::string TallArt(int rows, int seed) {
    std::string art;
    // The seed moves the colours but not the letters: the first cell is an 'A' in 30;40 with seed
    // 0 and an 'A' in 33;43 with seed 3.
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < 80; ++x)
            art += "\x1b[" + std::to_string(30 + (x + y + seed) % 8) + ";" +
                   std::to_string(40 + (x * y + seed) % 8) + "m" +
                   static_cast<char>('A' + (x + y) % 26);
        art += "\r\n";
    }
    return art;
}

bool IsTemporary(const fs::path& path) {
    const std::string name = path.filename().string();
    // The forms a leftover could take. Temporary files named in another way would slip past the
    // leftover checks, so this must follow the renderer's naming.
    return name.front() == '.' || name.ends_with(".tmp") || name.ends_with(".new");
}

class BatchSafety : public artpack_render_test::RenderFolder {
   protected:
    std::vector<fs::path> Temporaries(const fs::path& folder) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (IsTemporary(entry.path())) found.push_back(entry.path());
        return found;
    }
    // Starts the renderer in a process group of its own; its pid is the group's id.
    pid_t Start(const std::vector<std::string>& args) {
        const pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            if (chdir(dir_.c_str()) != 0) _exit(127);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            BecomeRenderer(args);
        }
        // Parent and child both set the group, so it exists whichever of them runs first and a
        // signal to -pid finds it. The result is ignored because this call may fail once the child
        // has changed program, and by then the child has set the group itself.
        if (pid > 0) setpgid(pid, pid);
        return pid;
    }
};

bool Eventually(const std::function<bool()>& condition, std::chrono::seconds patience) {
    const auto give_up = std::chrono::steady_clock::now() + patience;
    // The condition is tested before the clock, so it gets at least one try, and one more after
    // the last sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(BatchSafety, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    Write("logo.ans", "\x1b[1;31mLOGO\r\n");
    Write("other.ans", "\x1b[1;32mOTHER\r\n");
    Write("victim", "keep");
    fs::create_directories(dir_ / "elsewhere");
    // The first link leads to an existing file, the second to a name not there yet: opening them
    // for writing would overwrite the one and create the other. Both pictures must still come out
    // readable.
    fs::create_symlink(dir_ / "victim", dir_ / "logo.ans.png.tmp");
    fs::create_symlink(dir_ / "elsewhere" / "made", dir_ / "other.ans.png.tmp");
    const auto run = Render({"logo.ans", "other.ans"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(dir_ / "victim"), "keep");
    EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere")) << "a dangling link made its target";
    for (const char* picture : {"logo.ans.png", "other.ans.png"}) {
        pc::Frame frame;
        EXPECT_TRUE(test_support::read_png(dir_ / picture, &frame)) << picture;
    }
}

TEST_F(BatchSafety, TwoRunsWritingOnePictureLeaveOneWholePicture) {
    Write("first.ans", TallArt(3000, 0));
    Write("second.ans", TallArt(3000, 3));
    ASSERT_EQ(Render({"first.ans", "second.ans"}).status, 0);
    // Each picture rendered alone is the reference. The later comparison is byte for byte, so it
    // relies on the renderer giving the same PNG each time.
    const std::string pictures[] = {read_file(dir_ / "first.ans.png"),
                                    read_file(dir_ / "second.ans.png")};
    ASSERT_NE(pictures[0], pictures[1]);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        test_support::RunResult runs[2];
        std::thread other([&] { runs[1] = Render({"-o", "same.png", "second.ans"}); });
        runs[0] = Render({"-o", "same.png", "first.ans"});
        other.join();
        EXPECT_EQ(runs[0].status, 0) << runs[0].err;
        EXPECT_EQ(runs[1].status, 0) << runs[1].err;
        const std::string same = read_file(dir_ / "same.png");
        EXPECT_TRUE(same == pictures[0] || same == pictures[1]) << "a torn picture";
    }
    EXPECT_EQ(Temporaries(dir_), std::vector<fs::path>{});
}

// Whatever way a batch is stopped, its workers end with it and leave no temporary file.
TEST_F(BatchSafety, AStoppedBatchLeavesNoWorkerAndNoTemporaryFile) {
    // Orphaned workers come to this process, which can then see them end.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    Write("tall.ans", TallArt(4000, 0));
    std::vector<std::string> args = {"-o", "out", "-j", "3"};
    for (int i = 0; i < 40; ++i) {
        const std::string name = "tall" + std::to_string(i) + ".ans";
        // Forty names for the one file give the batch enough work to be caught in the middle,
        // without writing the long text forty times.
        fs::create_hard_link(dir_ / "tall.ans", dir_ / name);
        args.push_back(name);
    }
    struct Case {
        const char* name;
        int signal;
        // False sends the signal to the parent alone; after SIGKILL it can tell the workers
        // nothing, so they must end without its help. True reaches parent and workers together.
        bool whole_group;
    };
    const Case cases[] = {
        {"SIGKILL to the parent", SIGKILL, false}, {"SIGTERM to the parent", SIGTERM, false},
        {"SIGHUP to the parent", SIGHUP, false},   {"SIGINT to the batch", SIGINT, true},
        {"SIGTERM to the batch", SIGTERM, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "out");
        const pid_t batch = Start(args);
        ASSERT_GT(batch, 0);
        // Stopped in the middle of a picture.
        ASSERT_TRUE(Eventually(
            [&] { return fs::is_directory(dir_ / "out") && !Temporaries(dir_ / "out").empty(); },
            std::chrono::seconds(30)));
        kill(c.whole_group ? -batch : batch, c.signal);
        const bool all_gone = Eventually(
            [&] {
                // An ended process stays in its group until it is waited for, so the loop first
                // collects those that have ended; the subreaper setting above makes orphaned
                // workers waitable here. Signal 0 then only asks whether the group has members,
                // and ESRCH means none.
                while (waitpid(-batch, nullptr, WNOHANG) > 0) {
                }
                return kill(-batch, 0) != 0 && errno == ESRCH;
            },
            std::chrono::seconds(5));
        EXPECT_TRUE(all_gone) << "workers go on rendering";
        if (!all_gone) kill(-batch, SIGKILL);
        // Blocks until the last process of the group is gone, so none can still write when the
        // folder is listed or the next case begins.
        while (waitpid(-batch, nullptr, 0) > 0) {
        }
        EXPECT_EQ(Temporaries(dir_ / "out"), std::vector<fs::path>{});
    }
}

TEST_F(BatchSafety, NamesThatCouldDriveTheTerminalAreShownQuoted) {
    // Two escape sequences that end in BEL, then a line break and a text posing as the renderer's
    // own message. It holds no '/', so it can serve as a single folder name.
    const std::string hostile =
        "\x1b]2;pwned\x07\x1b]52;c;cm0gLXJmIH4=\x07\nartpack-render: x.ans: ok";
    fs::create_directories(dir_ / ("folder" + hostile));
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
    // This is a plain file, so the last case cannot make a folder beneath it.
    Write("a/same.ans", "x");
    Write("b/same.ans", "x");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // A piece of the expected message, not always the whole of it, with the control codes
        // spelled out: ESC as \x1b, BEL as \a, the line break as \n.
        std::string line;
    };
    const Case cases[] = {
        {"a file that is not there",
         {hostile},
         "artpack-render: \"\\x1b]2;pwned\\a\\x1b]52;c;cm0gLXJmIH4=\\a\\nartpack-render: x.ans: "
         "ok\": No such file or directory\n"},
        {"a folder", {"folder" + hostile}, "\\nartpack-render: x.ans: ok\": is a folder\n"},
        {"an unknown option", {"-" + hostile}, "unknown option \"-\\x1b]2;pwned\\a"},
        {"an output folder that cannot be made",
         {"-o", "a/same.ans/" + hostile, "a/same.ans", "b/same.ans"},
         "cannot make the folder \"a/same.ans/\\x1b]2;pwned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = Render(c.args);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        for (size_t i = 0; i < run.err.size(); ++i) {
            const unsigned char byte = static_cast<unsigned char>(run.err[i]);
            if (byte == '\n') continue;
            EXPECT_TRUE(byte >= ' ' && byte != 0x7F) << "byte " << int(byte) << " at " << i;
        }
        // The loop above lets line breaks through, as messages end with them, so the one inside
        // the name needs this check of its own.
        EXPECT_EQ(run.err.find("\nartpack-render: x.ans: ok"), std::string::npos) << run.err;
    }
}

}  // namespace
