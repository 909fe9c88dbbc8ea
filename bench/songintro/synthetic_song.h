// A synthetic 4-channel song for the mixing benchmark, written two ways from one
// description: as a ProTracker MOD file (for the peer player) and as the intro's module
// file (for ours), so both play the same notes, instruments and commands.
#pragma once

#include <string>

namespace songintro_bench {

std::string SyntheticMod();
std::string SyntheticModule();

}  // namespace songintro_bench
