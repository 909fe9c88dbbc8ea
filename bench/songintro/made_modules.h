// Modules the timing benchmark writes itself, beside the corpus's: an S3M, an XM and an
// 8-channel MOD whose songs change speed and tempo, loop and delay patterns, break and jump.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace songintro_bench {

// (file name, bytes) of each.
std::vector<std::pair<std::string, std::string>> MadeModules();

}  // namespace songintro_bench
