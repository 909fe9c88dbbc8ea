// Runs a built program from the outside, headless, as a user or a batch tool would: in a
// working folder of its own, with a key script, and reads back how it ended.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct RunOptions {
    std::filesystem::path program{};  // the executable; see pack_program
    std::filesystem::path dir{};      // the working folder (created when missing)
    std::string keys{};               // the key script, written beside the snapshots
    std::filesystem::path snaps{};    // ARTPACK_SNAP_DIR; default dir/snaps
    // ARTPACK_DRIVES; when not given "C=<dir>", so the run sees only its folder; an empty
    // text leaves the PC's own default.
    std::optional<std::string> drives{};
    std::vector<std::string> args{};                         // arguments after the program name
    std::vector<std::pair<std::string, std::string>> env{};  // more settings
    long file_size_limit = 0;   // > 0: RLIMIT_FSIZE for the program, in bytes
    int timeout_seconds = 120;  // the run is killed after this (status -1)
};

struct RunResult {
    int status = -1;  // exit status; -1 when the program did not end by itself
    std::string err;  // standard error
    std::string out;  // standard output
    int signal = 0;   // the signal that ended the program by itself (a crash), else 0
};

// The program `name` of the pack folder the build makes.
std::filesystem::path pack_program(const std::string& name);
// The same program alone in `folder` (made when missing), linked there or copied: started
// from there it has none of the pack's data files beside it, so it finds only those of its
// working folder.
std::filesystem::path lone_program(const std::string& name, const std::filesystem::path& folder);

RunResult run_program(const RunOptions& options);

}  // namespace test_support
