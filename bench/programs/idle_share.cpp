/*
 * Samples a process from outside: the CPU time of its threads is summed before and after a sleep,
 * and the difference is set against the time that really passed. The memory peak is read last,
 * once the process is known to exist still.
 */
#include "bench/programs/idle_share.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr double kNsPerSecond = 1e9;
constexpr double kKibPerMib = 1024.0;

// Time on a processor of every thread of `pid`, in nanoseconds.
int64_t cpu_ns(pid_t pid) {
    int64_t total = 0;
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        int64_t on_cpu = 0;
        // A thread that ended since the listing has no file to read and adds nothing.
        if (in >> on_cpu) total += on_cpu;
    }
    return total;
}

// VmHWM of /proc/PID/status, in MiB.
double peak_mib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string key; in >> key;) {
        if (key == "VmHWM:") {
            double kib = 0;
            in >> kib;
            return kib / kKibPerMib;
        }
    }
    return 0;
}

}  // namespace

bool measure_idle(pid_t pid, int seconds, IdleFigures* figures) {
    const auto t0 = std::chrono::steady_clock::now();
    const int64_t c0 = cpu_ns(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const int64_t c1 = cpu_ns(pid);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * kNsPerSecond;
    // Signal 0 delivers nothing and only tests the pid; on failure the figures stay untouched.
    if (kill(pid, 0) != 0) return false;
    // 50 ms of CPU over 5 s gives 1; several busy threads can pass 100.
    figures->cpu_percent = 100.0 * static_cast<double>(c1 - c0) / wall;
    figures->peak_mib = peak_mib(pid);
    return true;
}

}  // namespace bench
