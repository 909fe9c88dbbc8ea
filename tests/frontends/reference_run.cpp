/*
 * Plays a program's key script headless and collects the screen after each key, as the measure for
 * a real frontend. The run folder has to be made first; the run then turns the keys into a script
 * with a numbered snapshot after each, starts the program on it and reads the snapshots back by
 * the same numbers.
 */
#include "tests/frontends/reference_run.h"

#include <cstdio>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace fs = std::filesystem;

namespace frontend_test {
namespace {

std::string snap_name(size_t n) {
    char name[16];
    std::snprintf(name, sizeof name, "key-%03zu", n);
    return name;
}

// No readable picture under this name means no screen, which is how a program that ended early
// shows up in `after`.
std::optional<Snapshot> read_snapshot(const fs::path& base) {
    Snapshot s;
    if (!test_support::read_png(base.string() + ".png", &s.frame)) return std::nullopt;
    s.cells = test_support::read_file(base.string() + ".bin");
    s.text = test_support::read_file(base.string() + ".txt");
    return s;
}

}  // namespace

void make_run_folder(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const fs::directory_entry& e : fs::directory_iterator(PACK_DIR)) {
        // The owner's execute bit tells a program from data; a subfolder is copied whole, whatever
        // it holds.
        const bool program = e.is_regular_file() &&
                             (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        if (!program) fs::copy(e.path(), dir / e.path().filename(), fs::copy_options::recursive);
    }
}

std::string drives_for(const ProgramScript& script, const fs::path& dir) {
    std::string drives = "C=" + dir.string();
    if (script.drive_not_ready) drives += ",D=" + (dir / "no-disk").string();
    return drives;
}

Reference run_reference(const ProgramScript& script, const fs::path& dir) {
    std::string keys = "snap " + snap_name(0) + "\n";
    const std::vector<Key> all = script.keys();
    for (size_t n = 1; n <= all.size(); ++n)
        keys += all[n - 1].script + "\nsnap " + snap_name(n) + "\n";
    // The snapshots go beside the folder, so that the program does not see them.
    const fs::path snaps = dir.string() + "-snaps";
    // Snapshots left by an earlier, longer run would otherwise be read as screens of this one.
    fs::remove_all(snaps);
    test_support::RunOptions run;
    run.program = test_support::pack_program(script.program);
    run.dir = dir;
    run.keys = keys;
    run.snaps = snaps;
    run.drives = drives_for(script, dir);
    run.args = script.args;
    const test_support::RunResult result = test_support::run_program(run);

    Reference ref;
    ref.status = result.status;
    ref.err = result.err;
    // One entry more than there are keys: after[0] is the screen before the first key.
    for (size_t n = 0; n <= all.size(); ++n)
        ref.after.push_back(read_snapshot(snaps / snap_name(n)));
    if (std::optional<Snapshot> last = read_snapshot(snaps / "exit")) ref.last = *last;
    return ref;
}

}  // namespace frontend_test
