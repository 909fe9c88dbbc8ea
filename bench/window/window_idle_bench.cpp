// What an idle program costs in a window: pcdemo on a private X display, drawing its
// raster band and polling the keyboard every frame, and then waiting for a key on its
// graphics screen; appform's closing screen, whose band of colours runs down and up the
// whole screen every frame; artview waiting for a key in its browser after a move; beside them, a
// bare SDL window that only waits for events, and one that also keeps an audio device
// playing as the programs do. Each is measured over the same span as the share of one
// core used by the program and by the X server that shows it. The band is measured at the
// window's first size and at a size that is no whole multiple of the frame.
//
//   window_idle_bench [seconds]     (default 10 a round, three rounds)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_lines.h"
#include "tests/window/xvfb_session.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSettleMs = 1'000;
constexpr int kRounds = 3;
constexpr double kNsPerSecond = 1e9;

// Time on a processor of every thread of `pid`, in nanoseconds.
int64_t cpu_ns(pid_t pid) {
    int64_t total = 0;
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : fs::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        int64_t on_cpu = 0;
        if (in >> on_cpu) total += on_cpu;
    }
    return total;
}

struct Case {
    const char* name;
    std::vector<std::string> argv;
    const char* window_name;
    const char* keys;  // typed once the window is up; empty for none
    const char* size;  // "W H": the window is resized to it first; empty for the first size
};

// appform from its menu to the closing screen: Esc to the general questions, one answered,
// then the personal information, every field answered.
constexpr const char* kFormToTheEnd =
    "Escape Return n Return Down Down Down Down Return "
    "Return a l Return Down Return a Return Down Return 9 Return Down Return x Return Down "
    "Return y Return Down Return h 2 x 1 y 4 Return Down "
    "Return 1 1 1 1 1 1 1 1 1 1 Return Down Return 2 2 2 2 2 2 2 2 2 2 Return Down Return";

struct Share {
    double program = 0, server = 0;  // percent of one core
};

// Runs `c` and measures it over `seconds` once it has settled.
bool measure(const pc_test::XvfbSession& x, const Case& c, int seconds, const fs::path& dir,
             Share* share) {
    const pid_t pid = pc_test::spawn(
        c.argv, {"ARTPACK_FRONTEND=window", "DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy"},
        dir.string(), (dir / "log.txt").string());
    const std::string window =
        x.xdotool(std::string("search --sync --onlyvisible --name '^") + c.window_name + "'");
    const bool up = !window.empty();
    if (up) {
        if (*c.size) x.xdotool("windowsize --sync " + window + " " + c.size);
        if (*c.keys) x.xdotool("windowfocus --sync " + window + " key " + c.keys);
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
        const auto t0 = std::chrono::steady_clock::now();
        const int64_t p0 = cpu_ns(pid), s0 = cpu_ns(x.pid());
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const int64_t p1 = cpu_ns(pid), s1 = cpu_ns(x.pid());
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() *
            kNsPerSecond;
        share->program = 100.0 * static_cast<double>(p1 - p0) / wall;
        share->server = 100.0 * static_cast<double>(s1 - s0) / wall;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return up;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    if (seconds <= 0 || !pc_test::on_path("Xvfb") || !pc_test::on_path("xdotool")) {
        std::fprintf(stderr, "usage: window_idle_bench [seconds]; needs Xvfb and xdotool\n");
        return 2;
    }
    pc_test::XvfbSession x;
    std::string error;
    if (!x.start(&error)) {
        std::fprintf(stderr, "window_idle_bench: %s\n", error.c_str());
        return 1;
    }
    const fs::path dir = fs::temp_directory_path() / ("window-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const Case cases[] = {
        {"pcdemo: raster band every frame, polling keys", {PCDEMO}, "pcdemo", "", ""},
        {"pcdemo: the same in a 1000x750 window", {PCDEMO}, "pcdemo", "", "1000 750"},
        {"pcdemo: graphics screen, waiting for a key", {PCDEMO}, "pcdemo", "g", ""},
        {"appform: the closing screen's band", {APPFORM}, "appform", kFormToTheEnd, ""},
        {"artview: the browser, waiting for a key", {ARTVIEW}, "artview", "Down", ""},
        {"peer: the same with an audio device open", {SDL_PEER, "--audio"}, "peer", "", ""},
        {"peer: SDL window waiting for events", {SDL_PEER}, "peer", "", ""},
    };
    // The rounds take turns, so that a busy moment of the host falls on every case alike;
    // each case reports its median round.
    std::vector<std::vector<Share>> rounds(std::size(cases));
    for (int round = 0; round < kRounds; ++round)
        for (size_t i = 0; i < std::size(cases); ++i) {
            Share share;
            if (measure(x, cases[i], seconds, dir, &share)) rounds[i].push_back(share);
        }
    std::printf("share of one core, median of %d rounds of %d s   program  X server\n", kRounds,
                seconds);
    const std::string peer_row = std::string(cases[std::size(cases) - 1].name) + " (%)";
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<Share>& r = rounds[i];
        if (r.empty()) {
            std::printf("%-46s  no window\n", cases[i].name);
            bench::print_skip(cases[i].name, "no window came up");
            continue;
        }
        std::sort(r.begin(), r.end(),
                  [](const Share& a, const Share& b) { return a.program < b.program; });
        const Share& median = r[r.size() / 2];
        std::printf("%-46s  %6.2f %%  %6.2f %%\n", cases[i].name, median.program, median.server);
        const std::string row = std::string(cases[i].name) + " (%)";
        bench::print_figure(row, median.program, "%", row == peer_row ? "" : peer_row);
    }
    fs::remove_all(dir);
    return 0;
}
