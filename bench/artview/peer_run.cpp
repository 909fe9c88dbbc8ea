/*
 * Starts the peer as a child process, without a shell, and times it from just before the spawn
 * until the wait for it returns.
 */
#include "peer_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

extern char** environ;

namespace {
constexpr const char* kPeer = "/usr/bin/ansilove";
}

bool PeerAvailable() {
    return access(kPeer, X_OK) == 0;
}

double RunPeer(const std::string& file, const std::string& png) {
    std::vector<std::string> args{"ansilove", "-q", "-o", png, file};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay alive and unchanged until
    // the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, kPeer, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
