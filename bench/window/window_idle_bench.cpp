// What an idle program costs in a window: pcdemo on a private X display, drawing its
// raster band and polling the keyboard every frame, and then waiting for a key on its
// graphics screen; beside it, a bare SDL window that only waits for events. Each is
// measured over the same span as the share of one core used by the program and by the
// X server that shows it.
//
//   window_idle_bench [seconds]     (default 10)
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/window/xvfb_session.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSettleMs = 1'000;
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
};

void measure(const pc_test::XvfbSession& x, const Case& c, int seconds, const fs::path& dir) {
    const pid_t pid = pc_test::spawn(
        c.argv, {"ARTPACK_FRONTEND=window", "DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy"},
        dir.string(), (dir / "log.txt").string());
    const std::string window =
        x.xdotool(std::string("search --sync --onlyvisible --name '^") + c.window_name + "'");
    if (window.empty()) {
        std::printf("%-52s  no window\n", c.name);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return;
    }
    if (*c.keys) x.xdotool("windowfocus --sync " + window + " key " + c.keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
    const pid_t server = x.pid();
    const auto t0 = std::chrono::steady_clock::now();
    const int64_t p0 = cpu_ns(pid), s0 = cpu_ns(server);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const int64_t p1 = cpu_ns(pid), s1 = cpu_ns(server);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() *
        kNsPerSecond;
    std::printf("%-52s  %6.2f %%  %6.2f %%\n", c.name, 100.0 * static_cast<double>(p1 - p0) / wall,
                100.0 * static_cast<double>(s1 - s0) / wall);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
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
        {"pcdemo: raster band every frame, polling keys", {PCDEMO}, "pcdemo", ""},
        {"pcdemo: graphics screen, waiting for a key", {PCDEMO}, "pcdemo", "g"},
        {"peer: SDL window waiting for events", {SDL_PEER}, "peer", ""},
    };
    std::printf("%d s each, share of one core     %22s  program  X server\n", seconds, "");
    for (const Case& c : cases) measure(x, c, seconds, dir);
    fs::remove_all(dir);
    return 0;
}
