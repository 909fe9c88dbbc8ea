/*
 * Runs a built program in a prepared folder and gathers its two output streams through files.
 * run_program writes the key script, turns the options into a launch::Command, waits in
 * launch::run and reads the streams back only once the program has ended. lone_program places a
 * link or copy of a pack program where a run can start it by itself.
 */
#include "tests/support/program_run.h"

#include <fstream>

#include "tests/support/files.h"
#include "tests/support/launch/launch.h"

namespace fs = std::filesystem;

namespace test_support {

fs::path pack_program(const std::string& name) {
    return fs::path(PACK_DIR) / name;
}

fs::path lone_program(const std::string& name, const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path lone = folder / name;
    // Neither the link nor the copy below replaces an existing file, so one left from an earlier
    // call goes first.
    fs::remove(lone);
    std::error_code linked;
    fs::create_hard_link(pack_program(name), lone, linked);
    // A hard link cannot cross file systems; the copy covers that, and throws if it fails too.
    if (linked) fs::copy_file(pack_program(name), lone);
    return lone;
}

RunResult run_program(const RunOptions& o) {
    fs::create_directories(o.dir);
    const fs::path snaps = o.snaps.empty() ? o.dir / "snaps" : o.snaps;
    fs::create_directories(snaps);
    const fs::path keys = snaps / "keys.txt";
    const fs::path err_path = snaps / "stderr.txt";
    const fs::path out_path = snaps / "stdout.txt";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the program starts.
    std::ofstream(keys, std::ios::binary | std::ios::trunc) << o.keys;
    const std::string drives = o.drives ? *o.drives : "C=" + o.dir.string();

    launch::Command command{.argv = {o.program.filename().string()},
                            .file = o.program.string(),
                            .dir = o.dir.string(),
                            .env = {"ARTPACK_FRONTEND=headless", "ARTPACK_KEYS=" + keys.string(),
                                    "ARTPACK_SNAP_DIR=" + snaps.string()},
                            .out = out_path.string(),
                            .err = err_path.string(),
                            .file_size_limit = o.file_size_limit,
                            .own_group = true};
    command.argv.insert(command.argv.end(), o.args.begin(), o.args.end());
    // Removed, not just left unset here, so that a value inherited from the tests' own environment
    // does not reach the program.
    if (drives.empty())
        command.unset.push_back("ARTPACK_DRIVES");
    else
        command.env.push_back("ARTPACK_DRIVES=" + drives);
    for (const auto& [name, value] : o.env) command.env.push_back(name + "=" + value);
    const launch::Ended ended = launch::run(command, o.timeout_seconds * 1000);
    // What was written before the kill is still returned; signal stays 0, so a timeout does not
    // look like a crash.
    if (ended.timed_out)
        return RunResult{-1, read_file(err_path) + "\n[killed after the time limit]",
                         read_file(out_path)};
    return RunResult{ended.status, read_file(err_path), read_file(out_path), ended.signal};
}

}  // namespace test_support
