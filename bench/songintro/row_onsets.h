// When each row of a module starts, as a list of the module's order and row with the time
// in seconds: from openmpt123 rendering it, and from the sound kit's player playing the
// module modmaker converted it into.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "module_reader.h"

namespace songintro_bench {

struct RowOnset {
    int order = 0, row = 0;
    double seconds = 0;
};

struct Playing {
    bool ok = false;
    std::string why;             // when not ok
    double seconds = 0;          // the song's length, up to where it repeats
    std::vector<RowOnset> rows;  // a row once for each time it starts playing
};

// openmpt123 renders `module` at 192 kHz, showing its position after each block of 1024
// frames (5.3 ms); a row is taken to start half a block before the block it is first seen
// after.
Playing PeerRows(const std::filesystem::path& module);

// The player steps the converted module tick by tick until it comes back to a row it has
// played; its rows are the module's rows they came from.
Playing OurRows(const modmaker::Conversion& conversion);

}  // namespace songintro_bench
