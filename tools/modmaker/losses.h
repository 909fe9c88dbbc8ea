// What a conversion could not carry into the module format, for the lines modmaker prints
// on standard error: things dropped, counted ("E4x vibrato waveform", 3 times), and notes
// of a line each on what was changed to fit.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace modmaker {

struct Losses {
    std::map<std::string, int> dropped;
    std::vector<std::string> notes;

    void drop(const std::string& what, int times = 1) { dropped[what] += times; }
    void note(const std::string& line) { notes.push_back(line); }
};

}  // namespace modmaker
