// The test program in a real terminal: run inside tmux, keys sent with send-keys, the
// screen read back with capture-pane -e, and the terminal's state checked after the
// program has gone by every way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/terminal/tmux_pane.h"

namespace fs = std::filesystem;
using pc_test::cell_at;
using pc_test::indexed;
using pc_test::PaneCell;
using pc_test::PaneRows;
using pc_test::parse_capture;
using pc_test::rgb;
using pc_test::tmux_on;

namespace {

constexpr int kCols = 100, kRows = 30;
// Where the 80x25 screen sits in a 100x30 terminal: centred.
constexpr int kLeft = 10, kTop = 2;
constexpr auto kPatience = std::chrono::seconds(10);

// The rows in which column `x` shows the red of the raster band, in either half.
std::vector<int> red_rows(const PaneRows& rows, int x) {
    std::vector<int> out;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        if (x >= static_cast<int>(rows[y].size())) continue;
        const PaneCell& c = rows[y][x];
        if (c.bg == rgb(0xFF0000) || (c.ch == "\u2580" && c.fg == rgb(0xFF0000))) out.push_back(y);
    }
    return out;
}

class Tmux : public ::testing::Test {
   protected:
    void SetUp() override {
        if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        base_ = "artpack-terminal-" + std::to_string(::getpid()) + "-" + name;
        dir_ = fs::temp_directory_path() / base_;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!socket_.empty()) tmux("kill-server");
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    std::string tmux(const std::string& args) { return tmux_on(socket_, args); }

    // Runs the test program in a new pane with `env` added, after the shell commands
    // `before`; afterwards the pane says whether the terminal settings came back and the
    // exit status, then waits.
    void start(const std::string& env, int cols = kCols, int rows = kRows,
               const std::string& before = "") {
        // Each run its own server, so one that is still going away is no obstacle.
        if (runs_++ > 0) tmux("kill-server");
        socket_ = base_ + "-" + std::to_string(runs_);
        fs::remove(dir_ / "pid");
        std::ofstream(dir_ / "run.sh")
            << "ulimit -c 0\n"
            << before
            << "before=$(stty -g)\n"
               "sh -c 'echo $$ > pid; exec env ARTPACK_FRONTEND=terminal SDL_AUDIODRIVER=none "
            << env
            << " \"" PCDEMO
               "\"'\n"
               "status=$?\n"
               "[ \"$(stty -g)\" = \"$before\" ] && echo TTY-RESTORED\n"
               "echo STATUS=$status\n"
               "exec sleep 600\n";
        tmux("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
             " -s t -c '" + dir_.string() + "' 'sh run.sh'");
    }

    std::string text() { return tmux("capture-pane -p -t t"); }
    PaneRows cells() { return parse_capture(tmux("capture-pane -p -e -t t")); }
    PaneCell cell(int x, int y) { return cell_at(cells(), x, y); }
    std::string line(int y) {
        std::stringstream in(text());
        std::string l;
        for (int i = 0; i <= y && std::getline(in, l); ++i) {
        }
        return l;
    }
    std::string flag(const std::string& name) {
        std::string v = tmux("display -p -t t '#{" + name + "}'");
        while (!v.empty() && v.back() == '\n') v.pop_back();
        return v;
    }
    void keys(const std::string& args) { tmux("send-keys -t t " + args); }

    bool eventually(const std::function<bool()>& condition) {
        const auto give_up = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < give_up) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        return condition();
    }
    bool shows(const std::string& what) {
        return eventually([&] { return text().find(what) != std::string::npos; });
    }
    void started() { ASSERT_TRUE(shows("PC DEMO")) << text(); }
    void ended(const std::string& status) {
        ASSERT_TRUE(shows("STATUS=")) << text();
        const std::string t = text();
        EXPECT_NE(t.find("STATUS=" + status), std::string::npos) << t;
        EXPECT_NE(t.find("TTY-RESTORED"), std::string::npos) << "terminal settings changed:\n" << t;
        EXPECT_EQ(flag("alternate_on"), "0");
        EXPECT_EQ(flag("cursor_flag"), "1");
        EXPECT_EQ(flag("wrap_flag"), "1");
    }
    std::string program_pid() {
        std::string pid;
        eventually([&] {
            std::ifstream in(dir_ / "pid");
            return static_cast<bool>(in >> pid);
        });
        return pid;
    }

    std::string base_, socket_;
    int runs_ = 0;
    fs::path dir_;
};

TEST_F(Tmux, TextInDacColoursWithTheRasterBand) {
    start("COLORTERM=truecolor");
    started();
    EXPECT_EQ(flag("alternate_on"), "1");
    EXPECT_EQ(flag("cursor_flag"), "0");
    EXPECT_EQ(line(kTop).substr(kLeft), "PC DEMO");
    const PaneCell title = cell(kLeft, kTop);
    EXPECT_EQ(title.fg, rgb(0xFFFFFF));
    EXPECT_EQ(title.bg, rgb(0x0000AA));
    const PaneCell x = cell(kLeft, kTop + 2);
    EXPECT_EQ(x.ch, "X");
    EXPECT_EQ(x.fg, rgb(0xFFFF55));
    EXPECT_EQ(x.bg, rgb(0xAA0000));

    // Scan lines 200-215 red: the lower half of row 13 and the upper half of row 14. A
    // busy host may start the band a little late (the beam goes on while the program
    // waits for the processor), never early: the two rows from where it begins.
    std::vector<int> red;
    ASSERT_TRUE(eventually([&] {
        red = red_rows(cells(), kLeft + 20);
        return !red.empty();
    })) << text();
    EXPECT_GE(red.front(), kTop + 12);
    EXPECT_LE(red.back() - red.front(), 1);
    const PaneCell first = cell(kLeft + 20, red.front());
    if (first.ch == "\u2580") {  // red from the middle of the row down
        EXPECT_EQ(first.fg, rgb(0x000000));
        EXPECT_EQ(first.bg, rgb(0xFF0000));
    }
    EXPECT_EQ(cell(kLeft + 20, kTop + 11).ch, " ");

    // The blinking cell and the machine's cursor (an underline on row 6) in both phases.
    bool blink_on = false, blink_off = false, cursor_on = false, cursor_off = false;
    eventually([&] {
        const auto rows = cells();
        (cell_at(rows, kLeft, kTop + 3).ch == "B" ? blink_on : blink_off) = true;
        (cell_at(rows, kLeft, kTop + 5).underline ? cursor_on : cursor_off) = true;
        return blink_on && blink_off && cursor_on && cursor_off;
    });
    EXPECT_TRUE(blink_on && blink_off);
    EXPECT_TRUE(cursor_on && cursor_off);
    keys("Escape");
    ended("0");
}

TEST_F(Tmux, IndexedColoursWhenTheTerminalAnnouncesNoTrueColour) {
    start("COLORTERM=");
    started();
    const PaneCell x = cell(kLeft, kTop + 2);
    EXPECT_EQ(x.fg, indexed(227));
    EXPECT_EQ(x.bg, indexed(124));
    keys("Escape");
    ended("0");
}

TEST_F(Tmux, KeysEchoAndGraphicsLeaveNoTrace) {
    start("COLORTERM=truecolor");
    started();
    // Special keys are no characters: nothing of their sequences shows.
    keys("Up F5 Home PgDn M-x h i");
    ASSERT_TRUE(shows("hi")) << text();
    EXPECT_EQ(line(kTop + 5).substr(kLeft), "hi");

    keys("g");
    ASSERT_TRUE(eventually([&] { return text().find("PC DEMO") == std::string::npos; }));
    EXPECT_TRUE(eventually([&] { return text().find("\u2580") == std::string::npos; }))
        << "the graphics screen shows no raster band";
    keys("x");
    ASSERT_TRUE(shows("PC DEMO"));
    // Back in text mode: the text screen and nothing else.
    std::stringstream in(text());
    int y = 0;
    for (std::string l; std::getline(in, l); ++y) {
        if (y == kTop || y == kTop + 2 || y == kTop + 3) continue;
        // Only the raster band's halves may be there.
        for (size_t at; (at = l.find("\u2580")) != std::string::npos;) l.erase(at, 3);
        EXPECT_EQ(l.find_first_not_of(' '), std::string::npos) << "line " << y << ": " << l;
    }
    keys("Escape");
    ended("0");
}

TEST_F(Tmux, EscEndsAndTheLastScreenStaysInView) {
    start("COLORTERM=truecolor");
    started();
    keys("Escape");
    ended("0");
    std::stringstream in(text());
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "pcdemo ended");
    EXPECT_EQ(second, "TTY-RESTORED");
}

TEST_F(Tmux, CtrlCIsCtrlBreak) {
    start("COLORTERM=truecolor");
    started();
    keys("a b");
    ASSERT_TRUE(shows("ab"));
    keys("C-c");
    ended("255");
    // The screen down to the cursor row stays: the title, the cells, the echo.
    const std::string t = text();
    EXPECT_EQ(t.substr(0, t.find("TTY-RESTORED")), "PC DEMO\n\nX\nB\n\nab\n");
}

TEST_F(Tmux, ASecondBreakWhileTheFirstIsPendingEndsTheProgram) {
    struct Case {
        const char* name;
        bool signal;
    };
    for (const Case& c : {Case{"Ctrl+C", false}, Case{"SIGINT", true}}) {
        SCOPED_TRACE(c.name);
        start("COLORTERM=truecolor");
        started();
        // 'w' echoes, then the program works for 30 s without looking at the keyboard:
        // the first break waits for it, the second ends it.
        keys("w");
        ASSERT_TRUE(eventually([&] { return line(kTop + 5) == std::string(kLeft, ' ') + "w"; }))
            << text();
        // Apart, as a person presses them: signals sent at once may arrive as one.
        for (int i = 0; i < 2; ++i) {
            if (c.signal)
                ASSERT_EQ(std::system(("kill -INT " + program_pid()).c_str()), 0);
            else
                keys("C-c");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ended("255");
    }
}

TEST_F(Tmux, ThePanesTitleIsTheSameAfterTheProgram) {
    start("COLORTERM=truecolor", kCols, kRows, "printf '\\033]2;my title\\033\\\\'\n");
    ASSERT_TRUE(eventually([&] { return flag("pane_title") == "my title"; })) << flag("pane_title");
    started();
    keys("g");
    ASSERT_TRUE(eventually([&] { return text().find("PC DEMO") == std::string::npos; }));
    keys("x");
    ASSERT_TRUE(shows("PC DEMO"));
    keys("Escape");
    ended("0");
    EXPECT_EQ(flag("pane_title"), "my title");
}

// Every signal that ends the program, a crash among them, puts back the screen, the cursor,
// the tty's settings and the title the pace key changed.
TEST_F(Tmux, SignalsRestoreTheTerminal) {
    struct Case {
        const char* signal;
        const char* status;
    };
    const Case cases[] = {{"TERM", "143"}, {"HUP", "129"},  {"SEGV", "139"}, {"PIPE", "141"},
                          {"USR1", "138"}, {"USR2", "140"}, {"ALRM", "142"}, {"XCPU", "152"},
                          {"SYS", "159"},  {"QUIT", "131"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        start("COLORTERM=truecolor", kCols, kRows, "printf '\\033]2;my title\\033\\\\'\n");
        started();
        keys("M-PPage");
        ASSERT_TRUE(eventually([&] { return flag("pane_title").rfind("pcdemo - ", 0) == 0; }))
            << flag("pane_title");
        ASSERT_EQ(std::system(("kill -" + std::string(c.signal) + " " + program_pid()).c_str()), 0);
        ended(c.status);
        EXPECT_EQ(flag("pane_title"), "my title");
    }
}

// A message of another program of the pack naming a hostile folder, in the same pane: the
// name shows as text and neither sets the title nor starts a line of its own.
TEST_F(Tmux, AHostileNameInAMessageStaysText) {
    start("COLORTERM=truecolor", kCols, kRows,
          "printf '\\033]2;my title\\033\\\\'\n"
          "\"" ARTVIEW
          "\" \"$(printf 'x\\033]2;pwned\\007\\nFORGED')\"\n"
          "echo ARTVIEW=$?\n");
    started();
    keys("Escape");
    ended("0");
    const std::string t = text();
    EXPECT_NE(t.find("artview: \"x\\x1b]2;pwned\\a\\nFORGED\": No such file"), std::string::npos)
        << t;
    EXPECT_NE(t.find("ARTVIEW=2"), std::string::npos) << t;
    EXPECT_EQ(t.find("\nFORGED"), std::string::npos) << t;
    EXPECT_EQ(flag("pane_title"), "my title");
}

TEST_F(Tmux, SigintIsCtrlBreak) {
    start("COLORTERM=truecolor");
    started();
    keys("a");  // the program reads byte-wise from here on
    ASSERT_TRUE(shows("a"));
    ASSERT_EQ(std::system(("kill -INT " + program_pid()).c_str()), 0);
    ended("255");
}

TEST_F(Tmux, StoppedTheTerminalIsTheUsersContinuedTheProgramsAgain) {
    start("COLORTERM=truecolor");
    started();
    ASSERT_EQ(std::system(("kill -TSTP " + program_pid()).c_str()), 0);
    EXPECT_TRUE(eventually([&] { return flag("alternate_on") == "0"; }));
    EXPECT_EQ(flag("cursor_flag"), "1");
    ASSERT_EQ(std::system(("kill -CONT " + program_pid()).c_str()), 0);
    EXPECT_TRUE(eventually([&] { return flag("alternate_on") == "1"; }));
    ASSERT_TRUE(shows("PC DEMO")) << text();
    EXPECT_EQ(flag("cursor_flag"), "0");
    keys("Escape");
    ended("0");
}

TEST_F(Tmux, SmallTerminalShowsANoticeUntilResized) {
    start("COLORTERM=truecolor", 60, 20);
    ASSERT_TRUE(shows("80 x 25")) << text();
    EXPECT_EQ(text().find("PC DEMO"), std::string::npos);
    tmux("resize-window -t t -x 100 -y 30");
    ASSERT_TRUE(shows("PC DEMO")) << text();
    EXPECT_EQ(text().find("80 x 25"), std::string::npos);
    EXPECT_EQ(line(kTop).substr(kLeft), "PC DEMO");
    keys("Escape");
    ended("0");
}

TEST_F(Tmux, BeepRingsTheBellWithoutAnAudioDevice) {
    start("COLORTERM=truecolor");
    started();
    EXPECT_EQ(flag("window_bell_flag"), "0");
    keys("b");
    EXPECT_TRUE(eventually([&] { return flag("window_bell_flag") == "1"; }));
    keys("Escape");
    ended("0");
}

}  // namespace
