// Each program of the pack in a real window on a private X display: its script typed into
// the window, a third of a second apart and in bursts, and after each key the window's
// frame (F12 saves the frame on show) held against the headless run of the same keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "tests/frontends/reference_run.h"
#include "tests/frontends/screen_match.h"
#include "tests/frontends/script_player.h"
#include "tests/support/files.h"
#include "tests/window/xvfb_session.h"

namespace fs = std::filesystem;
using namespace frontend_test;

namespace {

constexpr int kWindowTimeoutS = 30;
constexpr int kEndTimeoutMs = 60'000;  // songintro fades its music out first
constexpr auto kShotPatience = std::chrono::seconds(5);
constexpr auto kLookAgain = std::chrono::milliseconds(30);

class ProgramInAWindow : public ::testing::TestWithParam<Run> {
   protected:
    // A skip or a failed start returns before dir_ is set, and TearDown still runs then, so it
    // must cope with an empty dir_.
    void SetUp() override {
        if (!pc_test::on_path("Xvfb") || !pc_test::on_path("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        std::string error;
        ASSERT_TRUE(x_.start(&error)) << error;
        dir_ = fs::temp_directory_path() /
               ("window-programs-" + std::to_string(getpid()) + "-" + run_name(GetParam()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        // Still positive only when the test body returned early, since a body that reaches its end
        // sets it back to -1.
        if (pid_ > 0) pc_test::wait_exit(pid_, 0);
        if (HasFailure())
            std::printf("the runs are kept in %s\n", dir_.c_str());
        else if (!dir_.empty())
            fs::remove_all(dir_);
    }

    // The next screenshot F12 saves into the run's folder.
    bool screenshot(pc::Frame* frame) {
        char name[64];
        // The number must keep step with the files the program saves: with shots_ at 0, artview's
        // next one is artview-001.png. shots_ moves on only once a file has been read, so after a
        // timeout the next call looks for the same name again.
        std::snprintf(name, sizeof name, "%s-%03d.png", program_.c_str(), shots_ + 1);
        x_.xdotool("key F12");
        const auto give_up = std::chrono::steady_clock::now() + kShotPatience;
        while (std::chrono::steady_clock::now() < give_up) {
            if (test_support::read_png(run_dir_ / name, frame)) {
                ++shots_;
                return true;
            }
            std::this_thread::sleep_for(kLookAgain);
        }
        return false;
    }

    // Takes a fresh screenshot on each round, so a screen still being drawn is simply looked at
    // again. The deadline is checked between screenshots, so the last one can run past kPatience
    // by up to kShotPatience. The result is the difference found in the latest frame that could be
    // read.
    std::string wait_for(const Snapshot& screen) {
        std::string last = "no screenshot was saved";
        const auto give_up = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < give_up) {
            pc::Frame shot;
            if (screenshot(&shot)) {
                last = frame_difference(screen, shot);
                if (last.empty()) return {};
                last += " (" + program_ + "-" + std::to_string(shots_) + ".png)";
            }
            std::this_thread::sleep_for(kLookAgain);
        }
        return last;
    }

    // All keys go into one xdotool call with no delay between them, which is what makes a burst;
    // each name brings its own leading space.
    void send(const std::vector<Key>& keys) {
        std::string names;
        for (const Key& k : keys) names += " " + k.x;
        x_.xdotool("key --delay 0" + names);
    }

    pc_test::XvfbSession x_;
    fs::path dir_, run_dir_;
    std::string program_;
    pid_t pid_ = -1;
    int shots_ = 0;
};

TEST_P(ProgramInAWindow, ShowsWhatEveryKeyDoes) {
    const ProgramScript& script = program_script(GetParam().program);
    program_ = script.program;
    make_run_folder(dir_ / "headless");
    // The headless run comes first and in its own folder, so files it leaves behind do not reach
    // the window's run.
    const Reference reference = run_reference(script, dir_ / "headless");
    ASSERT_EQ(reference.status, script.status) << reference.err;

    run_dir_ = dir_ / "window";
    make_run_folder(run_dir_);
    std::vector<std::string> argv = {(fs::path(PACK_DIR) / script.program).string()};
    argv.insert(argv.end(), script.args.begin(), script.args.end());
    const fs::path log = dir_ / "window.log";
    // run_dir_ is also the working folder, where screenshot looks for the saved frames.
    pid_ =
        pc_test::spawn(argv,
                       {"ARTPACK_FRONTEND=window", "DISPLAY=" + x_.display(),
                        "SDL_AUDIODRIVER=dummy", "ARTPACK_DRIVES=" + drives_for(script, run_dir_)},
                       run_dir_.string(), log.string());
    // Waits for a visible window whose title begins with the program's name; empty output means
    // none was found in time.
    const std::string window =
        x_.xdotool("search --sync --onlyvisible --name '^" + script.program + "'", kWindowTimeoutS);
    ASSERT_FALSE(window.empty()) << test_support::read_file(log);
    // xdotool's key command without a window types into whichever one has the focus, so this must
    // come before play sends anything.
    x_.xdotool("windowfocus --sync " + window);

    const Frontend frontend{[&](const std::vector<Key>& keys) { send(keys); },
                            [&](const Snapshot& screen, size_t) { return wait_for(screen); }};
    ASSERT_TRUE(play(script, reference, GetParam().pace, frontend)) << test_support::read_file(log);
    EXPECT_EQ(pc_test::wait_exit(pid_, kEndTimeoutMs), script.status)
        << test_support::read_file(log);
    // The exit has been collected, so TearDown must not wait for this process again.
    pid_ = -1;
}

// Four programs at two paces make eight tests; gtest needs their names unique and made of letters,
// digits and underscores, as in artview_apart.
INSTANTIATE_TEST_SUITE_P(Pack, ProgramInAWindow, ::testing::ValuesIn(every_run()),
                         [](const ::testing::TestParamInfo<Run>& info) {
                             return run_name(info.param);
                         });

}  // namespace
