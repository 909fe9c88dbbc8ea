/*
 * Forks a child to run the command and waits for it, taking time and memory from that one wait. A
 * separate PATH search lets a caller test for a program first.
 */
#include "bench/support/command_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace bench {

namespace {
constexpr double kKibPerMib = 1024.0;
}  // namespace

CommandResult run_command(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const std::string& dir) {
    CommandResult result;
    if (argv.empty()) return result;
    std::vector<std::string> args = argv;
    std::vector<char*> raw;
    // These pointers lead into args, which must stay unchanged until the exec.
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        // The child leaves by _exit so that it does not flush the parent's copied stdio buffers. A
        // failed chdir or exec therefore reaches the caller as status 127.
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        for (const std::string& setting : env) putenv(const_cast<char*>(setting.c_str()));
        execvp(raw[0], raw.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this child, not a total over earlier runs.
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux counts ru_maxrss in KiB, so 51200 becomes 50 MiB.
    result.peak_mib = static_cast<double>(usage.ru_maxrss) / kKibPerMib;
    return result;
}

std::string find_program(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

}  // namespace bench
