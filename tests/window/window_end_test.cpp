// How a window run ends when something outside the program ends it: the X server gone, the
// window destroyed, a second Ctrl+Break; what it leaves on standard error (no Xlib or ALSA
// text), and on standard output when that is a terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"
#include "tests/window/xvfb_session.h"

namespace fs = std::filesystem;
using test_support::read_file;

namespace {

constexpr int kRunTimeoutMs = 10'000;  // well short of the 30 s pcdemo's 'w' works
constexpr int kAtOnceMs = 1'000;       // "at once", as a guard against a hang or a spin
constexpr int kKeyReadMs = 100;
constexpr int kBreakStatus = 255;
constexpr char kNoSound[] = "pcdemo: no audio device: running without sound\n";

void pause_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Each test has a display of its own: some of them end it.
class WindowEnd : public ::testing::Test {
   protected:
    void SetUp() override {
        if (!pc_test::on_path("Xvfb") || !pc_test::on_path("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        std::string error;
        ASSERT_TRUE(x_.start(&error)) << error;
        dir_ = fs::temp_directory_path() /
               ("window-end-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (pid_ > 0) pc_test::wait_exit(pid_, 0);
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    std::vector<std::string> env(const std::string& audio_driver) const {
        return {"ARTPACK_FRONTEND=window", "DISPLAY=" + x_.display(),
                "SDL_AUDIODRIVER=" + audio_driver};
    }

    // The window of the pcdemo just started, focused; empty when none came.
    std::string find_window() {
        const std::string window = x_.xdotool("search --sync --onlyvisible --name '^pcdemo'");
        if (!window.empty()) x_.xdotool("windowfocus --sync " + window);
        return window;
    }

    // Starts pcdemo in a window, its output to a file; returns its window id.
    std::string start(const std::string& audio_driver = "dummy") {
        pid_ = pc_test::spawn({PCDEMO}, env(audio_driver), dir_.string(), log_path());
        return find_window();
    }

    int finish(int timeout_ms = kRunTimeoutMs) {
        const int status = pc_test::wait_exit(pid_, timeout_ms);
        pid_ = -1;
        return status;
    }

    std::string log_path() const { return (dir_ / "log.txt").string(); }
    std::string log() const { return read_file(dir_ / "log.txt"); }

    pc_test::XvfbSession x_;
    fs::path dir_;
    pid_t pid_ = -1;
};

TEST_F(WindowEnd, TheServerGoneEndsTheProgramAtOnceWithALineAnd255) {
    ASSERT_FALSE(start().empty()) << log();
    const std::string display = x_.display();
    x_.kill_server();
    EXPECT_EQ(finish(kAtOnceMs), kBreakStatus) << log();
    EXPECT_EQ(log(), "pcdemo: the display " + display + " has gone away\n");
}

TEST_F(WindowEnd, AWindowDestroyedFromOutsideIsClosedWithNothingFromXlib) {
    struct Case {
        const char* name;
        const char* keys_before;  // pcdemo can be broken once it has read a key byte-wise
    };
    const Case cases[] = {
        {"a program that Ctrl+Break ends", "a"},
        {"a program that cannot be broken yet", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string window = start();
        ASSERT_FALSE(window.empty()) << log();
        if (*c.keys_before) {
            x_.xdotool(std::string("key ") + c.keys_before);
            pause_ms(kKeyReadMs);
        }
        x_.xdotool("windowclose " + window);
        EXPECT_EQ(finish(), kBreakStatus) << log();
        EXPECT_EQ(log(), "");
    }
}

TEST_F(WindowEnd, ASecondBreakWhileTheFirstIsPendingEndsTheProgram) {
    struct Case {
        const char* name;
        bool signal;
    };
    for (const Case& c : {Case{"Ctrl+Break", false}, Case{"SIGINT", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(start().empty()) << log();
        // 30 s of work without a look at the keyboard: the first break waits for it.
        x_.xdotool("key w");
        pause_ms(kKeyReadMs);
        // Apart, as a person presses them: signals sent at once may arrive as one.
        for (int i = 0; i < 2; ++i) {
            if (c.signal)
                kill(pid_, SIGINT);
            else
                x_.xdotool("key ctrl+Pause");
            pause_ms(kKeyReadMs);
        }
        EXPECT_EQ(finish(), kBreakStatus) << log();
    }
}

// Without a sound card ALSA would print its failed steps; the program says it in one line
// (or nothing, where the host has a device after all).
TEST_F(WindowEnd, WithoutAnAudioDeviceOneLineSaysSoAndNothingOfTheAudioLibrary) {
    ASSERT_FALSE(start("alsa").empty()) << log();
    x_.xdotool("key Escape");
    EXPECT_EQ(finish(), 0) << log();
    const std::string said = log();
    EXPECT_EQ(said.find("ALSA"), std::string::npos) << said;
    EXPECT_TRUE(said.empty() || said == kNoSound) << said;
}

// Reads `fd` until the other side is gone or `timeout_ms` passes.
std::string read_all(int fd, int timeout_ms) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::string out;
    while (std::chrono::steady_clock::now() < give_up) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO once the program and its terminal are gone
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

// Started from a terminal, a window program leaves its last text screen there, as the
// terminal frontend does: closing banners and end texts are not lost with the window.
TEST_F(WindowEnd, TheLastTextScreenIsPrintedWhenStandardOutputIsATerminal) {
    struct Case {
        const char* name;
        const char* keys;
        int status;
        std::vector<std::string> shown;  // in this order
    };
    const Case cases[] = {
        {"the end text", "Escape", 0, {"pcdemo ended"}},
        {"the screen when broken", "h i ctrl+Pause", kBreakStatus, {"PC DEMO", "X", "B", "hi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int terminal = -1;
        const std::vector<std::string> settings = env("dummy");
        const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (chdir(dir_.c_str()) != 0) _exit(127);
            for (const std::string& s : settings) putenv(const_cast<char*>(s.c_str()));
            execl(PCDEMO, PCDEMO, static_cast<char*>(nullptr));
            _exit(127);
        }
        pid_ = pid;
        ASSERT_FALSE(find_window().empty());
        x_.xdotool(std::string("key --delay 50 ") + c.keys);
        const std::string out = read_all(terminal, kRunTimeoutMs);
        close(terminal);
        EXPECT_EQ(finish(), c.status) << out;
        size_t at = 0;
        for (const std::string& text : c.shown) {
            at = out.find(text, at);
            ASSERT_NE(at, std::string::npos) << text << " in " << out;
        }
    }
}

}  // namespace
