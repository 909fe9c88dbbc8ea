// How long a module plays before it comes back to a row it has already played, reckoned
// from its order list, its speeds and tempos, its breaks and its jumps.
#pragma once

#include "module.h"

namespace modmaker {

// Seconds from the start to the first row played a second time; 0 when no order entry can
// be played.
double seconds_before_repeat(const Module& module);

}  // namespace modmaker
