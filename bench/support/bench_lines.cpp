/*
 * Formats results as single lines on stdout, flushing after each one so that finished figures
 * survive a later crash even when the output is a pipe.
 */
#include "bench/support/bench_lines.h"

#include <cstdio>

namespace bench {

void print_figure(const std::string& row, double value, const std::string& unit,
                  const std::string& peer) {
    std::printf("bench\t%s\t%.6g\t%s%s%s\n", row.c_str(), value, unit.c_str(),
                peer.empty() ? "" : "\t", peer.c_str());
    std::fflush(stdout);
}

void print_skip(const std::string& row, const std::string& why) {
    std::printf("bench\t%s\tskip\t%s\n", row.c_str(), why.c_str());
    std::fflush(stdout);
}

}  // namespace bench
