// Plays a module's course through without sound, as the trackers do: its order list with
// the end of the song and its skip markers, jumps, breaks, pattern loops and pattern
// delays. Each row played becomes a row of the module format's events, with the effects'
// memories resolved along the way, so that the rows, played one after the other, sound as
// the module does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "losses.h"
#include "module.h"
#include "source.h"

namespace modmaker {

struct PlayedRow {
    int order = 0;  // where it stands in the module
    int row = 0;
    bool delayed = false;  // a pattern delay's further playing of the row before
    std::vector<Event> events;
};

struct PlayedSong {
    std::vector<PlayedRow> rows;
    size_t repeat_at = 0;  // the row the song goes on at after its last one
};

// False with `error` set when the song plays longer than the module format holds before
// it comes back to a row it has played.
bool play_through(const Source& source, PlayedSong* song, Losses* losses, std::string* error);

}  // namespace modmaker
