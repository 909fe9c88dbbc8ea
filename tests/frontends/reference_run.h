// The headless run that a real frontend is held against: the same keys with a snapshot
// after each, in a folder of its own that holds the pack's data and is its drive C:.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/present/render.h"
#include "tests/frontends/program_scripts.h"

namespace frontend_test {

// Makes `dir` a folder to run a program of the pack in: a copy of the pack's data files
// (the programs themselves stay in the pack and are run from there).
void make_run_folder(const std::filesystem::path& dir);

// The ARTPACK_DRIVES of a run of `script` in `dir`.
std::string drives_for(const ProgramScript& script, const std::filesystem::path& dir);

// A screen as a headless snapshot holds it.
struct Snapshot {
    pc::Frame frame;
    std::string cells;  // text mode: the 4000 bytes of the text buffer; else empty
    std::string text;   // text mode: its 25 lines in UTF-8; else empty
    bool text_mode() const { return !cells.empty(); }
};

struct Reference {
    int status = -1;
    std::string err;
    // after[n]: the screen once the program waited for a key after the first n keys;
    // none where it ended before it waited again.
    std::vector<std::optional<Snapshot>> after;
    Snapshot last;  // the screen it ended on
};

// Runs `script` headless in `dir` (made with make_run_folder).
Reference run_reference(const ProgramScript& script, const std::filesystem::path& dir);

}  // namespace frontend_test
