#include "tests/support/launch/launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace launch {
namespace {

constexpr double kKibPerMib = 1024.0;

std::string name_of(const std::string& setting) {
    return setting.substr(0, setting.find('='));
}

// The inherited environment less the names left out, with the command's settings over it
// (a later one over an earlier one of the same name).
std::vector<std::string> environment_of(const Command& c) {
    std::vector<std::string> out;
    auto set = [&out](const std::string& setting) {
        const std::string name = name_of(setting);
        std::erase_if(out, [&](const std::string& e) { return name_of(e) == name; });
        out.push_back(setting);
    };
    for (char** e = environ; *e; ++e) out.emplace_back(*e);
    for (const std::string& name : c.unset)
        std::erase_if(out, [&](const std::string& e) { return name_of(e) == name; });
    for (const std::string& e : c.env) set(e);
    return out;
}

void redirect(const std::string& path, int fd) {
    const int file = path.empty() ? open("/dev/null", O_WRONLY)
                                  : open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) dup2(file, fd);
}

}  // namespace

pid_t start(const Command& c) {
    if (c.argv.empty()) return -1;
    // Everything the child needs is made before the fork.
    std::vector<std::string> args = c.argv, env = environment_of(c);
    const std::string file = c.file;
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::fflush(stdout);  // the child must not print what this process has buffered
    const pid_t pid = fork();
    if (pid != 0) {
        if (pid > 0 && c.own_group) setpgid(pid, pid);
        return pid;
    }
    if (c.own_group) setpgid(0, 0);
    if (!c.dir.empty() && chdir(c.dir.c_str()) != 0) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (!c.inherit_output) {
        redirect(c.out, STDOUT_FILENO);
        if (!c.err.empty() && c.err == c.out)
            dup2(STDOUT_FILENO, STDERR_FILENO);
        else
            redirect(c.err, STDERR_FILENO);
    }
    if (c.file_size_limit > 0) {
        // The program meets the limit as a user's shell leaves it: the signal that a
        // write past it raises is the program's own to deal with.
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{static_cast<rlim_t>(c.file_size_limit),
                           static_cast<rlim_t>(c.file_size_limit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    execvpe(file.empty() ? argv[0] : file.c_str(), argv.data(), envp.data());
    _exit(127);
}

Ended wait(pid_t pid, int timeout_ms) {
    Ended ended;
    if (pid <= 0) return ended;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::milliseconds(timeout_ms);
    int raw = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &raw, timeout_ms < 0 ? 0 : WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0) return ended;
        if (std::chrono::steady_clock::now() > deadline) {
            // A process that leads its group takes the group with it.
            if (getpgid(pid) == pid) kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            wait4(pid, &raw, 0, &usage);
            ended.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ended.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ended.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    ended.peak_mib = static_cast<double>(usage.ru_maxrss) / kKibPerMib;
    if (!ended.timed_out && WIFEXITED(raw)) ended.status = WEXITSTATUS(raw);
    if (!ended.timed_out && WIFSIGNALED(raw)) ended.signal = WTERMSIG(raw);
    return ended;
}

Ended run(const Command& command, int timeout_ms) {
    return wait(start(command), timeout_ms);
}

}  // namespace launch
