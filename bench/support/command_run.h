// Runs a command as a benchmark measures it: its output thrown away, the wall time from
// start to end, and the peak memory the kernel counted for it.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct CommandResult {
    int status = -1;      // exit status; -1 when it could not run or was killed
    double seconds = 0;   // wall time
    double peak_mib = 0;  // largest resident set
};

// `argv[0]` is looked for on PATH; `env` adds settings ("NAME=value").
CommandResult run_command(const std::vector<std::string>& argv,
                          const std::vector<std::string>& env = {}, const std::string& dir = "");

// The executable `name` names on PATH (or `name` itself when it holds a "/"); "" when
// there is none.
std::string find_program(const std::string& name);

}  // namespace bench
