// The one way tests and benchmarks start another program: in a working folder of its
// own, with settings of its own added to the environment it inherits, its standard
// streams where the caller wants them, and then waited for with a time limit.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace launch {

struct Command {
    std::vector<std::string> argv{};
    std::string file{};  // the executable; "" for argv[0], looked for on PATH without a '/'
    std::string dir{};   // the working folder; "" for this process's
    std::vector<std::string> env{};    // "NAME=value" settings over the inherited environment
    std::vector<std::string> unset{};  // names left out of the environment
    // Files for standard output and standard error ("" for /dev/null; one name for both
    // puts them into one file). Standard input is /dev/null: whatever terminal the tests
    // run in is not the program's.
    std::string out{}, err{};
    bool inherit_output = false;  // standard output and error stay this process's
    long file_size_limit = 0;     // > 0: RLIMIT_FSIZE in bytes, with SIGXFSZ at its default
    bool own_group = false;       // leads a process group of its own, which a timeout kills whole
};

// Starts `command`; its process id, or -1 when it cannot be started.
pid_t start(const Command& command);

struct Ended {
    int status = -1;  // exit status; -1 when it did not exit by itself
    int signal = 0;   // the signal that ended it, else 0
    bool timed_out = false;
    double seconds = 0;      // wall time from the wait's start
    double cpu_seconds = 0;  // user and system time
    double peak_mib = 0;     // largest resident set
};

// Waits for `pid` to end; after `timeout_ms` (< 0: no limit) it is killed, its process
// group with it when it leads one.
Ended wait(pid_t pid, int timeout_ms = -1);

// start() and wait() in one.
Ended run(const Command& command, int timeout_ms = -1);

}  // namespace launch
