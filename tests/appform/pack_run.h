// Runs the form from the pack folder, headless, in a folder of its own that is also its
// drive C:, as a user runs it from the prompt.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace appform_test {

using test_support::RunResult;

// Runs build/pack/appform in `dir` with the key script `keys`; snapshots go to dir/snaps.
// `file_size_limit` > 0 limits the size of every file the program writes. The program runs
// alone, from a folder without the pack's data files (in dir/snaps), so that it finds only
// the KOLTAPP.DAT of `dir`; `beside_its_data` runs it from the pack folder instead.
RunResult RunForm(const std::filesystem::path& dir, const std::string& keys,
                  long file_size_limit = 0, bool beside_its_data = false);

void Spit(const std::filesystem::path& path, const std::string& bytes);

using test_support::read_file;
using test_support::read_png;

}  // namespace appform_test
