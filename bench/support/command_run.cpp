/*
 * Starts a command through the shared launcher, keeping only status, time and peak memory from its
 * result, and finds executables by searching PATH.
 */
#include "bench/support/command_run.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "tests/support/launch/launch.h"

namespace bench {

CommandResult run_command(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const std::string& dir) {
    const launch::Ended ended = launch::run({.argv = argv, .dir = dir, .env = env});
    return {ended.status, ended.seconds, ended.peak_mib};
}

std::string find_program(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    // An unset PATH counts as no folders, so the result is empty; otherwise the first match in
    // PATH order wins.
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

}  // namespace bench
