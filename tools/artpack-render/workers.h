// Many inputs spread over worker processes: each worker is a fork of this process with a
// machine of its own, takes the next input when it is free, and reports each failure on
// standard error as it happens. A worker that dies or runs out of time on an input is
// replaced, and that input counts as failed, so one bad file never takes others with it.
// Workers end with their parent, and a signal that ends a worker removes its temporary file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace artpack_render {

// The processors this process may run on.
int available_cores();

struct WorkerJobs {
    size_t count = 0;
    std::function<std::string(size_t)> work;  // "" or why input i failed
    std::function<std::string(size_t)> name;  // input i as failures name it
    std::function<void(size_t)> abandon;      // clears up after a worker died on input i
};

// Runs `jobs.work(i)` for each i below `jobs.count` in `workers` processes; each failure is
// reported as "<program>: <name(i)>: <why>", the name quoted (quoted_name.h). Returns the
// number of inputs that failed.
size_t run_in_workers(const WorkerJobs& jobs, int workers);

// Writes "<program>: <name>: <why>" (the name quoted) to standard error in one piece, so
// lines of workers running side by side never mix.
void report_failure(const std::string& name, const std::string& why);

}  // namespace artpack_render
