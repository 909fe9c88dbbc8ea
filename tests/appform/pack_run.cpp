/*
 * Translates the arguments into options for the shared program runner, and writes test files.
 */
#include "pack_run.h"

#include <fstream>

namespace fs = std::filesystem;

namespace appform_test {

void Spit(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps the bytes as given, and the truncation lets a second call replace a longer
    // file whole.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

RunResult RunForm(const fs::path& dir, const std::string& keys, long file_size_limit,
                  bool beside_its_data) {
    test_support::RunOptions run;
    run.program = beside_its_data
                      ? test_support::pack_program("appform")
                      : test_support::lone_program("appform", dir / "snaps" / "program");
    run.dir = dir;
    run.keys = keys;
    run.file_size_limit = file_size_limit;
    return test_support::run_program(run);
}

}  // namespace appform_test
