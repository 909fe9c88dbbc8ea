// The test program run headless from the outside, as tools and checks run the pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace fs = std::filesystem;

namespace {

using Outcome = test_support::RunResult;
using Settings = std::vector<std::pair<std::string, std::string>>;

class Headless : public ::testing::Test {
   protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pcdemo-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would bring old snapshots into this
        // run.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Takes the key script as text and a name for the snapshot folder below dir_, so one test can
    // keep the snapshots of two runs apart. The settings are passed to the program as environment
    // variables.
    Outcome run(const std::string& script, const std::string& snaps = "snaps",
                const Settings& settings = {}) {
        return test_support::run_program({.program = PCDEMO,
                                          .dir = dir_,
                                          .keys = script,
                                          .snaps = dir_ / snaps,
                                          .drives = "",
                                          .env = settings});
    }

    fs::path dir_;
};

TEST_F(Headless, EscEndsWithStatusZeroAndTheExitScreen) {
    const Outcome r = run("type hi\nsnap typed\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string typed = test_support::read_file(dir_ / "snaps/typed.txt");
    std::vector<std::string> rows;
    std::stringstream lines(typed);
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0].substr(0, 7), "PC DEMO");
    EXPECT_EQ(rows[5].substr(0, 2), "hi");
    const std::string bin = test_support::read_file(dir_ / "snaps/typed.bin");
    // 80 columns by 25 rows at 2 bytes a cell. A row is 160 bytes, so offset 2 * 160 is the first
    // cell of the third row: 'X' with attribute 0x4E, yellow on red.
    ASSERT_EQ(bin.size(), 4000u);
    EXPECT_EQ(bin.substr(2 * 160, 2), std::string("X\x4E"));
    // The script asks only for the snapshot "typed"; the exit snapshot comes from the program's
    // end.
    EXPECT_EQ(test_support::read_file(dir_ / "snaps/exit.txt").substr(0, 12), "pcdemo ended");
    EXPECT_TRUE(fs::exists(dir_ / "snaps/exit.png"));
}

TEST_F(Headless, TheStatusTellsHowTheRunEnded) {
    struct Case {
        const char* name;
        const char* script;
        int status;
        const char* err_part;
    };
    const Case cases[] = {
        {"Ctrl+Break", "type ab\nbreak\n", 255, ""},
        {"Ctrl+Break before the program has read a key", "break\n", 255, ""},
        {"script used up", "type abc\n", 124, "key script is used up"},
        {"unreadable line", "key Enter\nkey Nothing\n", 2, "keys.txt line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.script);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.err_part), std::string::npos) << r.err;
    }
}

// A key script that is no file (a device that never ends, a folder) ends the run at once
// with status 2 and a message, as a line that cannot be read does.
TEST_F(Headless, AKeyScriptThatIsNoFileEndsTheRunWith2AtOnce) {
    for (const std::string& keys : {std::string("/dev/zero"), dir_.string()}) {
        SCOPED_TRACE(keys);
        // The options are filled in here because run() takes the script's text, while this test
        // must hand over a path of its own choosing.
        test_support::RunOptions run;
        run.program = PCDEMO;
        run.dir = dir_ / "run";
        run.env = {{"ARTPACK_KEYS", keys}};
        // /dev/zero never ends, so a program that tried to read it through would hang; the limit
        // turns that into a failed test.
        run.timeout_seconds = 10;
        const test_support::RunResult r = test_support::run_program(run);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("pcdemo: the key script " + keys + " is not a regular file"),
                  std::string::npos)
            << r.err;
    }
}

TEST_F(Headless, AFrontendThatCannotBeHadStopsTheStartWith125) {
    const Settings settings[] = {
        {{"ARTPACK_FRONTEND", "bogus"}},
        {{"ARTPACK_FRONTEND", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
        // Standard input is no terminal in these runs: auto finds neither, and does not
        // fall back to headless.
        {{"ARTPACK_FRONTEND", "auto"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
    };
    for (const Settings& setting : settings) {
        SCOPED_TRACE(setting.front().second);
        // The script would end a headless run with status 0, as in the first test, so a start that
        // fell back to headless would show up here.
        const Outcome r = run("key Esc\n", "snaps", setting);
        EXPECT_EQ(r.status, 125) << r.err;
        EXPECT_NE(r.err.find("pcdemo: "), std::string::npos) << r.err;
    }
}

TEST_F(Headless, TwoRunsGiveIdenticalSnapshotBytes) {
    const std::string script =
        "wait 300\nsnap a\ntype some text\nkey 'g'\nsnap g\nkey Enter\nsnap b\nkey Esc\n";
    ASSERT_EQ(run(script, "one").status, 0);
    ASSERT_EQ(run(script, "two").status, 0);
    for (const char* name : {"a.png", "a.bin", "a.txt", "g.png", "b.png", "exit.png"}) {
        SCOPED_TRACE(name);
        const std::string one = test_support::read_file(dir_ / "one" / name);
        EXPECT_FALSE(one.empty());
        EXPECT_EQ(one, test_support::read_file(dir_ / "two" / name));
    }
    EXPECT_FALSE(fs::exists(dir_ / "one/g.bin"));  // graphics mode: the picture only
}

TEST_F(Headless, ASnapshotWhileThePollingProgramDrawsShowsTheRasterBand) {
    ASSERT_EQ(run("wait 100\nsnap band\nkey Esc\n").status, 0);
    pc::Frame frame;
    ASSERT_TRUE(test_support::read_png(dir_ / "snaps/band.png", &frame));
    // 80 columns of 9 pixels and 25 rows of 16.
    ASSERT_EQ(frame.width, 720);
    ASSERT_EQ(frame.height, 400);
    const int x = 700;  // a black cell at the right of the screen
    // The band is 16 lines high, 200 to 215. Both of its end lines are checked, and so are the
    // black lines just outside, so a band that is one line off fails.
    EXPECT_EQ(frame.at(x, 199), 0x000000u);
    EXPECT_EQ(frame.at(x, 200), 0xFF0000u);
    EXPECT_EQ(frame.at(x, 215), 0xFF0000u);
    EXPECT_EQ(frame.at(x, 216), 0x000000u);
    // The known cell: yellow 'X' on red; its top-left pixel is background.
    EXPECT_EQ(frame.at(0, 2 * 16), 0xAA0000u);
}

TEST_F(Headless, TheSpeakerIsHeardInTheSoundFile) {
    ASSERT_EQ(run("key 'b'\nkey Esc\n", "snaps", {{"ARTPACK_WAV", "out.wav"}}).status, 0);
    const std::string wav = test_support::read_file(dir_ / "out.wav");
    // A plain WAV header takes 44 bytes, so a larger file holds sound, and the samples are read
    // from there.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 4), "WAVE");
    // 100 ms of an 800 Hz square wave: some samples are loud.
    size_t loud = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2) {
        // Samples are 16-bit, low byte first. The low byte is made unsigned so that its top bit
        // does not spread into the high byte, which carries the sign.
        const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(wav[i]) | wav[i + 1] << 8);
        if (v > 1000 || v < -1000) ++loud;
    }
    // At 44100 Hz and two channels 100 ms are 8820 samples; the limit of 4410 asks that more than
    // half of that number be loud.
    EXPECT_GT(loud, 44100u * 2 / 20);
}

// Links planted where the run writes (at the old fixed temporary names, at the snapshot's
// own names) are replaced or passed by, never written through.
TEST_F(Headless, LinksWhereTheRunWritesAreNeverWrittenThrough) {
    fs::create_directories(dir_ / "snaps");
    std::ofstream(dir_ / "victim") << "keep";
    for (const char* name :
         {"snaps/exit.png.tmp", "snaps/exit.bin", "snaps/exit.txt", "out.wav.tmp"})
        fs::create_symlink(dir_ / "victim", dir_ / name);
    const Outcome r = run("key Esc\n", "snaps", {{"ARTPACK_WAV", "out.wav"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test_support::read_file(dir_ / "victim"), "keep");
    EXPECT_EQ(test_support::read_file(dir_ / "snaps/exit.bin").size(), 4000u);
    EXPECT_EQ(test_support::read_file(dir_ / "out.wav").substr(0, 4), "RIFF");
}

// A snapshot that cannot be written (the file-size limit, ulimit -f) leaves the one of an
// earlier run as it was, and says so.
TEST_F(Headless, ASnapshotThatCannotBeWrittenLeavesTheEarlierOne) {
    ASSERT_EQ(run("type first\nkey Esc\n").status, 0);
    std::string before[3];
    const char* const names[] = {"exit.png", "exit.bin", "exit.txt"};
    for (int i = 0; i < 3; ++i) before[i] = test_support::read_file(dir_ / "snaps" / names[i]);
    test_support::RunOptions limited;
    limited.program = PCDEMO;
    limited.dir = dir_;
    limited.keys = "type second\nkey Esc\n";
    limited.snaps = dir_ / "snaps";
    limited.drives = "";
    limited.file_size_limit = 100;  // the key script fits, no snapshot file does
    const Outcome r = test_support::run_program(limited);
    EXPECT_NE(r.err.find("cannot write the snapshot"), std::string::npos) << r.err;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(test_support::read_file(dir_ / "snaps" / names[i]), before[i]) << names[i];
    for (const auto& entry : fs::directory_iterator(dir_ / "snaps"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

}  // namespace
