// Plays a program's script into a real frontend as a person types it, and after each key
// (or each burst of keys) waits until the frontend shows what the headless run showed at
// the same point.
#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/frontends/program_scripts.h"
#include "tests/frontends/reference_run.h"

namespace frontend_test {

enum class Pace {
    Apart,   // one key a third of a second, each one's screen looked at
    Bursts,  // the keys of a step at once, the screen looked at after the step
};

// How long a screen may take to show on a loaded machine: a person would call the
// program frozen long before, and a program that misses a key never gets there.
constexpr auto kPatience = std::chrono::seconds(20);

struct Frontend {
    // Types `keys` at once.
    std::function<void(const std::vector<Key>& keys)> send;
    // Waits up to kPatience until the frontend shows `screen`, the screen after key
    // number `n` (0: before the first key); empty when it does, else what it shows.
    std::function<std::string(const Snapshot& screen, size_t n)> wait_for;
};

// Plays the keys of `script` at `pace`, checking each screen against `reference`, up to
// the last key; false (with a test failure) at the first screen that does not come.
bool play(const ProgramScript& script, const Reference& reference, Pace pace,
          const Frontend& frontend);

// A program at a pace: what each test of a frontend runs.
struct Run {
    std::string program;
    Pace pace;
};
// Each of the four programs at each pace.
std::vector<Run> every_run();
// "artview_apart", "songintro_bursts": the test's name of a run.
std::string run_name(const Run& run);
void PrintTo(const Run& run, std::ostream* out);

}  // namespace frontend_test
