// The lines a benchmark prints for bench/run, one figure a line, tab-separated:
//
//   bench <TAB> ROW <TAB> VALUE <TAB> UNIT [<TAB> PEER ROW]
//   bench <TAB> ROW <TAB> skip <TAB> WHY
//
// A row that names a peer row gets its ratio against that row in the table; both come
// from the same run. Anything else a benchmark prints is left out of the table.
#pragma once

#include <string>

namespace bench {

void print_figure(const std::string& row, double value, const std::string& unit,
                  const std::string& peer = "");
void print_skip(const std::string& row, const std::string& why);

}  // namespace bench
