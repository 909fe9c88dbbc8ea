// Each program of the pack in a real terminal (a tmux pane): its script sent with
// send-keys, a third of a second apart and in bursts, and after each key the pane's cells
// held against the headless run of the same keys; when the program has ended, the rows of
// its last screen stay in the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/frontends/reference_run.h"
#include "tests/frontends/screen_match.h"
#include "tests/frontends/script_player.h"
#include "tests/support/files.h"
#include "tests/terminal/tmux_pane.h"

namespace fs = std::filesystem;
using namespace frontend_test;

namespace {

constexpr int kColumns = 80, kRows = 25;
constexpr int kPaneColumns = 100, kPaneRows = 30;
constexpr auto kEndPatience = std::chrono::seconds(60);  // songintro fades its music out first
constexpr auto kLookAgain = std::chrono::milliseconds(30);
const std::string kStatusMark = "STATUS=";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string trimmed(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

bool blank(const pc_test::PaneRows& pane) {
    for (const auto& row : pane)
        for (const pc_test::PaneCell& cell : row)
            if (cell.ch != " ") return false;
    return true;
}

class ProgramInATerminal : public ::testing::TestWithParam<Run> {
   protected:
    void SetUp() override {
        if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
        const std::string name = run_name(GetParam());
        socket_ = "artpack-programs-" + std::to_string(getpid()) + "-" + name;
        dir_ = fs::temp_directory_path() / socket_;
        fs::remove_all(dir_);
    }
    void TearDown() override {
        if (!socket_.empty()) tmux("kill-server");
        if (HasFailure())
            std::printf("the runs are kept in %s\n", dir_.c_str());
        else if (!dir_.empty())
            fs::remove_all(dir_);
    }

    std::string tmux(const std::string& args) { return pc_test::tmux_on(socket_, args); }
    std::string text() { return tmux("capture-pane -p -t t"); }
    pc_test::PaneRows cells() { return pc_test::parse_capture(tmux("capture-pane -p -e -N -t t")); }

    // Starts the program in a pane of its own; afterwards the pane says its exit status.
    void start(const ProgramScript& script, const fs::path& dir) {
        std::string command =
            "exec env ARTPACK_FRONTEND=terminal COLORTERM=truecolor "
            "SDL_AUDIODRIVER=none 'ARTPACK_DRIVES=" +
            drives_for(script, dir) + "' '" + (fs::path(PACK_DIR) / script.program).string() + "'";
        for (const std::string& a : script.args) command += " '" + a + "'";
        std::ofstream(dir_ / "run.sh") << "ulimit -c 0\n"
                                       << "sh -c \"" << command << "\" 2>" << (dir_ / "err.txt")
                                       << "\necho " << kStatusMark << "$?\nexec sleep 600\n";
        tmux("new-session -d -x " + std::to_string(kPaneColumns) + " -y " +
             std::to_string(kPaneRows) + " -s t -c '" + dir.string() + "' 'sh " +
             (dir_ / "run.sh").string() + "'");
        std::istringstream size(tmux("display -p -t t '#{pane_width} #{pane_height}'"));
        int width = 0, height = 0;
        size >> width >> height;
        left_ = (width - kColumns) / 2;
        top_ = (height - kRows) / 2;
    }

    // A text screen shows as its cells; a graphics screen (its picture is the terminal's
    // business) as something other than the text screen before it.
    std::string wait_for(const Snapshot& screen) {
        std::string last;
        const auto give_up = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < give_up) {
            const pc_test::PaneRows pane = cells();
            if (screen.text_mode()) {
                last = pane_difference(screen, pane, left_, top_);
            } else if (blank(pane)) {
                last = "a blank terminal instead of a picture";
            } else {
                last = pane_difference(last_text_, pane, left_, top_).empty()
                           ? "the text screen before it"
                           : "";
            }
            if (last.empty()) {
                if (screen.text_mode()) last_text_ = screen;
                return {};
            }
            std::this_thread::sleep_for(kLookAgain);
        }
        return last + "\n" + text();
    }

    void send(const std::vector<Key>& keys) {
        std::string names;
        for (const Key& k : keys) names += " " + k.tmux;
        tmux("send-keys -t t" + names);
    }

    // The exit status the pane gives once the program has ended; -1 when it does not end.
    int status() {
        const auto give_up = std::chrono::steady_clock::now() + kEndPatience;
        while (std::chrono::steady_clock::now() < give_up) {
            const std::string t = text();
            const size_t at = t.find(kStatusMark);
            if (at != std::string::npos) return std::atoi(t.c_str() + at + kStatusMark.size());
            std::this_thread::sleep_for(kLookAgain);
        }
        return -1;
    }

    std::string socket_;
    fs::path dir_;
    int left_ = 0, top_ = 0;
    Snapshot last_text_;
};

TEST_P(ProgramInATerminal, ShowsWhatEveryKeyDoes) {
    const ProgramScript& script = program_script(GetParam().program);
    make_run_folder(dir_ / "headless");
    const Reference reference = run_reference(script, dir_ / "headless");
    ASSERT_EQ(reference.status, script.status) << reference.err;

    const fs::path run_dir = dir_ / "terminal";
    make_run_folder(run_dir);
    start(script, run_dir);
    const Frontend frontend{[&](const std::vector<Key>& keys) { send(keys); },
                            [&](const Snapshot& screen, size_t) { return wait_for(screen); }};
    ASSERT_TRUE(play(script, reference, GetParam().pace, frontend))
        << test_support::read_file(dir_ / "err.txt");
    ASSERT_EQ(status(), script.status) << text() << test_support::read_file(dir_ / "err.txt");

    // The last screen's rows down to the cursor, then the status.
    const std::vector<std::string> pane = lines_of(text());
    const std::vector<std::string> last = lines_of(reference.last.text);
    size_t rows = 0;
    while (rows < pane.size() && pane[rows].rfind(kStatusMark, 0) != 0) ++rows;
    ASSERT_GT(rows, 0u) << text();
    ASSERT_LE(rows, last.size()) << text();
    for (size_t y = 0; y < rows; ++y)
        EXPECT_EQ(trimmed(pane[y]), trimmed(last[y])) << "row " << y + 1;
}

INSTANTIATE_TEST_SUITE_P(Pack, ProgramInATerminal, ::testing::ValuesIn(every_run()),
                         [](const ::testing::TestParamInfo<Run>& info) {
                             return run_name(info.param);
                         });

}  // namespace
