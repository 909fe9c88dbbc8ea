// songintro in a real terminal (tmux) on the host's clock: the timer thread calls the
// kit's poll routine while an audio device (SDL's dummy one, which plays to nowhere) pulls
// the sound, and the program goes through the fades to its end text; with no audio device
// a card cannot be started. Skipped where tmux is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "songintro/intro_data.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

// The module file's host name: the program's code page 437 name in UTF-8.
constexpr const char* kModuleName =
    "d\xC3\x86\xE2\x94\xBC\xC3\x86.\xE2\x96\xA0"
    "1\xE2\x96\xA0";
constexpr auto kPatience = std::chrono::seconds(20);

bool HaveTmux() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

class RealTimeRun : public ::testing::Test {
   protected:
    void SetUp() override {
        if (!HaveTmux()) GTEST_SKIP() << "no tmux";
        session_ = "songintro-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / session_;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(fs::path(PACK_DIR) / kModuleName, dir_ / kModuleName);
        std::ofstream(dir_ / "SOUND.CFG", std::ios::binary) << std::string{
            4, 0, 0x20, 0x02, 7, 1, 0x44, static_cast<char>(0xAC)};  // the 16 at 44100
    }
    void TearDown() override {
        if (session_.empty()) return;
        Tmux("kill-session -t " + session_ + " 2>/dev/null");
        fs::remove_all(dir_);
    }

    int Tmux(const std::string& args) { return std::system(("tmux " + args).c_str()); }

    void Start(const std::string& audio_driver) {
        const std::string command = "cd '" + dir_.string() +
                                    "' && SDL_AUDIODRIVER=" + audio_driver +
                                    " ARTPACK_FRONTEND=terminal '" + fs::path(PACK_DIR).string() +
                                    "/songintro'; echo \\$? > status; sleep 60";
        ASSERT_EQ(Tmux("new-session -d -s " + session_ + " -x 100 -y 30 \"" + command + "\""), 0);
    }
    void Keys(const std::string& keys) { Tmux("send-keys -t " + session_ + " " + keys); }

    // The exit status once the program has ended, or -1.
    int Status() {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until) {
            const std::string text = test_support::read_file(dir_ / "status");
            if (!text.empty()) return std::stoi(text);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }
    std::string Screen() {
        const fs::path out = dir_ / "screen.txt";
        Tmux("capture-pane -p -t " + session_ + " > '" + out.string() + "'");
        return test_support::read_file(out);
    }

    std::string session_;
    fs::path dir_;
};

TEST_F(RealTimeRun, TheSongPlaysThroughTheFadesToTheEndText) {
    Start("dummy");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Keys("Escape");  // no setup: the Sound Blaster 16 above
    std::this_thread::sleep_for(std::chrono::milliseconds(7000));  // the fade-in and a little more
    Keys("Space");
    ASSERT_EQ(Status(), 0);
    const auto* text = reinterpret_cast<const char*>(songintro::ENDTEXT);
    EXPECT_NE(Screen().find(std::string(text, std::strcspn(text, "\r\n"))), std::string::npos);
}

TEST_F(RealTimeRun, WithNoAudioDeviceACardCannotBeStarted) {
    Start("no-such-driver");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Keys("Escape");
    ASSERT_EQ(Status(), 1);
    EXPECT_NE(Screen().find("Error Initializing the Sound System."), std::string::npos);
}

}  // namespace
