// What a waiting process costs: the share of one core its threads use over a span, and
// the largest resident set it has had, both read from /proc.
#pragma once

#include <sys/types.h>

namespace bench {

struct IdleFigures {
    double cpu_percent = 0;  // of one core
    double peak_mib = 0;
};

// Measures `pid` over `seconds`; false when it ended meanwhile.
bool measure_idle(pid_t pid, int seconds, IdleFigures* figures);

}  // namespace bench
