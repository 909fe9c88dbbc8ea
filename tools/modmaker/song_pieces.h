// The rows of a played-through song cut into the module format's patterns and order list:
// a pattern for each run of rows that follow one another in the module (a pattern, or the
// part of it between breaks and loops), ended by a break where it is shorter than 64 rows;
// runs that came out the same share one pattern. The last order jumps back to where the
// song repeats.
#pragma once

#include <string>
#include <vector>

#include "losses.h"
#include "module.h"
#include "song_walk.h"

namespace modmaker {

// The order and row of the module that a row of the converted song plays.
struct RowOrigin {
    int order = 0;
    int row = 0;
};
using RowMap = std::vector<std::vector<RowOrigin>>;  // by order, then row

// Fills the patterns and orders of `module`, whose song header is set. False with `error`
// set when more than 128 orders would be needed; `what` names the module for it.
bool cut_into_patterns(const PlayedSong& song, const std::string& what, Module* module, RowMap* map,
                       Losses* losses, std::string* error);

}  // namespace modmaker
