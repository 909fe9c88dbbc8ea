// What a terminal too small for the PC's screen shows until it is made larger: a notice
// in its middle, cut to fit, and nothing else.
#pragma once

#include <string>

namespace pc::term {

// The bytes that clear a `cols` x `rows` terminal and centre the notice in it.
std::string small_notice(int cols, int rows, int need_cols, int need_rows);

}  // namespace pc::term
