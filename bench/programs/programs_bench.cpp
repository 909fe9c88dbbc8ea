// Each program of the pack at its first menu, beside peers measured in the same run:
//
//   start to the first key wait, headless: from the start of the process to the moment
//     its first screen is up and it waits for a key (the run ends there, as the key
//     script is empty); peer: a process that does nothing
//   idle CPU and peak memory in the window, on a private X display; peer: a bare SDL
//     window that only waits for events
//   idle CPU and peak memory in the terminal, in a tmux session; peer: cat waiting for
//     its input in the same kind of session
//
//   programs_bench [seconds]     (default 5 of idling measured per case)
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

#include "bench/programs/idle_share.h"
#include "bench/support/bench_lines.h"
#include "bench/support/command_run.h"
#include "tests/window/xvfb_session.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultSeconds = 5;
constexpr int kSettleMs = 1'000;
constexpr int kStartRuns = 7;
constexpr int kStatusScriptUsedUp = 124;
constexpr double kMsPerSecond = 1000.0;

const char* const kPrograms[] = {"artview", "ripview", "appform", "songintro"};

const std::string kTruePeer = "a process that does nothing (/bin/true): start to end (ms)";
const std::string kWindowCpuPeer = "a bare SDL window waiting for events: idle CPU (%)";
const std::string kWindowMemoryPeer = "a bare SDL window: peak memory (MiB)";
const std::string kTerminalCpuPeer = "cat waiting for input in tmux: idle CPU (%)";
const std::string kTerminalMemoryPeer = "cat in tmux: peak memory (MiB)";

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string pack_drive() {
    return std::string("ARTPACK_DRIVES=C=") + PACK_DIR;
}

// Median milliseconds from the start to the end of `argv`; negative when a run did not
// end with `status`.
double start_ms(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                int status, double* peak_mib) {
    std::vector<double> runs;
    for (int i = 0; i < kStartRuns; ++i) {
        const bench::CommandResult r = bench::run_command(argv, env, PACK_DIR);
        if (r.status != status) return -1;
        runs.push_back(r.seconds * kMsPerSecond);
        *peak_mib = std::max(*peak_mib, r.peak_mib);
    }
    return median(runs);
}

void startup_rows(const std::vector<std::string>& programs) {
    double unused = 0;
    const double peer = start_ms({"true"}, {}, 0, &unused);
    bench::print_figure(kTruePeer, peer, "ms");
    const fs::path keys =
        fs::temp_directory_path() / ("programs-bench-keys-" + std::to_string(getpid()));
    std::ofstream(keys) << "# no keys: the run ends at the first key wait\n";
    for (const std::string& p : programs) {
        double peak = 0;
        const double ms =
            start_ms({(fs::path(PACK_DIR) / p).string()},
                     {"ARTPACK_FRONTEND=headless", "ARTPACK_KEYS=" + keys.string(), pack_drive()},
                     kStatusScriptUsedUp, &peak);
        const std::string row = p + ": start to its first key wait, headless (ms)";
        if (ms < 0) {
            bench::print_skip(row, "it did not reach a key wait");
            continue;
        }
        bench::print_figure(row, ms, "ms", kTruePeer);
        bench::print_figure(p + ": peak memory at its first key wait, headless (MiB)", peak, "MiB");
    }
    fs::remove(keys);
}

void print_idle(const std::string& what, const bench::IdleFigures& f, const std::string& cpu_peer,
                const std::string& memory_peer) {
    bench::print_figure(what + ": idle CPU (%)", f.cpu_percent, "%", cpu_peer);
    bench::print_figure(what + ": peak memory (MiB)", f.peak_mib, "MiB", memory_peer);
}

// The program `argv` in a window named `name` on `x`; false when no window came up.
bool window_case(const pc_test::XvfbSession& x, const std::vector<std::string>& argv,
                 const std::string& name, int seconds, bench::IdleFigures* f) {
    const fs::path log = fs::temp_directory_path() / ("programs-bench-" + name + ".log");
    const pid_t pid = pc_test::spawn(argv,
                                     {"ARTPACK_FRONTEND=window", "DISPLAY=" + x.display(),
                                      "SDL_AUDIODRIVER=dummy", pack_drive()},
                                     PACK_DIR, log.string());
    const bool up = !x.xdotool("search --sync --onlyvisible --name '^" + name + "'").empty() &&
                    (std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs)),
                     bench::measure_idle(pid, seconds, f));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    fs::remove(log);
    return up;
}

void window_rows(const std::vector<std::string>& programs, int seconds) {
    const char* why = nullptr;
    pc_test::XvfbSession x;
    std::string error;
    if (!pc_test::on_path("Xvfb") || !pc_test::on_path("xdotool")) {
        why = "Xvfb or xdotool is not installed";
    } else if (!x.start(&error)) {
        why = "Xvfb did not start";
    }
    bench::IdleFigures peer;
    if (!why && !window_case(x, {SDL_PEER}, "peer", seconds, &peer)) why = "no peer window";
    if (why) {
        for (const std::string& p : programs) bench::print_skip(p + " in the window", why);
        return;
    }
    bench::print_figure(kWindowCpuPeer, peer.cpu_percent, "%");
    bench::print_figure(kWindowMemoryPeer, peer.peak_mib, "MiB");
    for (const std::string& p : programs) {
        bench::IdleFigures f;
        const std::string what = p + " at its first menu, window";
        if (window_case(x, {(fs::path(PACK_DIR) / p).string()}, p, seconds, &f)) {
            print_idle(what, f, kWindowCpuPeer, kWindowMemoryPeer);
        } else {
            bench::print_skip(what, "no window came up");
        }
    }
}

// A tmux server of its own, a detached 80 x 25 session a case.
class Tmux {
   public:
    Tmux() : socket_("artpack-bench-" + std::to_string(getpid())) {}
    ~Tmux() { run({"kill-server"}); }

    // Starts `command` in a session of its own; its process id, or -1.
    pid_t start(const std::string& command) {
        session_ = "case" + std::to_string(++cases_);
        if (run({"new-session", "-d", "-s", session_, "-x", "80", "-y", "25", "-c", PACK_DIR,
                 "exec " + command}) != 0)
            return -1;
        const std::string line =
            "tmux -L " + socket_ + " display-message -p -t " + session_ + " '#{pane_pid}'";
        FILE* out = popen(line.c_str(), "r");
        if (!out) return -1;
        char text[32] = {};
        const bool read = std::fgets(text, sizeof text, out) != nullptr;
        pclose(out);
        return read ? static_cast<pid_t>(std::atoi(text)) : -1;
    }
    void stop() { run({"kill-session", "-t", session_}); }

   private:
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), {"tmux", "-L", socket_});
        return bench::run_command(args).status;
    }
    std::string socket_, session_;
    int cases_ = 0;
};

bool terminal_case(Tmux& tmux, const std::string& command, int seconds, bench::IdleFigures* f) {
    const pid_t pid = tmux.start(command);
    if (pid <= 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
    const bool stayed = bench::measure_idle(pid, seconds, f);
    tmux.stop();
    return stayed;
}

void terminal_rows(const std::vector<std::string>& programs, int seconds) {
    bench::IdleFigures peer;
    Tmux tmux;
    const bool have = pc_test::on_path("tmux");
    if (!have || !terminal_case(tmux, "cat", seconds, &peer)) {
        for (const std::string& p : programs)
            bench::print_skip(p + " in the terminal",
                              have ? "tmux did not start" : "tmux is not installed");
        return;
    }
    bench::print_figure(kTerminalCpuPeer, peer.cpu_percent, "%");
    bench::print_figure(kTerminalMemoryPeer, peer.peak_mib, "MiB");
    for (const std::string& p : programs) {
        bench::IdleFigures f;
        const std::string what = p + " at its first menu, terminal in tmux";
        const std::string command = "env ARTPACK_FRONTEND=terminal " + pack_drive() + " " +
                                    (fs::path(PACK_DIR) / p).string();
        if (terminal_case(tmux, command, seconds, &f)) {
            print_idle(what, f, kTerminalCpuPeer, kTerminalMemoryPeer);
        } else {
            bench::print_skip(what, "it did not stay at its menu");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultSeconds;
    std::vector<std::string> programs;
    for (const char* p : kPrograms) {
        if (access((fs::path(PACK_DIR) / p).c_str(), X_OK) == 0) {
            programs.push_back(p);
        } else {
            bench::print_skip(std::string(p) + " at its first menu", "not built");
        }
    }
    startup_rows(programs);
    window_rows(programs, seconds);
    terminal_rows(programs, seconds);
    return 0;
}
