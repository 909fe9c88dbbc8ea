// The RIP files of the corpus shown by ripview from a folder of their own: each picture
// (and scene library) listed in the folder's KOLTRIP.DAT as its only entry, the corpus's
// icons beside it for the pictures that load them; each icon loaded by a one-line picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/corpus/corpus_run.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace corpus_test {
namespace {

namespace fs = std::filesystem;

// A collection of one entry, PICTURE: the marker byte M of the count 1 is 3 x (1 + 10).
std::string OneEntryCollection() {
    const char m = static_cast<char>(3 * 11);
    return std::string(1, m) + " corpus\r\nPICTURE" + m + "\r\na corpus picture" + m + m + "\r\n";
}

Outcome ShowPicture(const fs::path& file, size_t index, const std::vector<fs::path>& icons) {
    const Scratch scratch("rip", index);
    const fs::path pack = scratch.path() / "pack", snaps = scratch.path() / "snaps";
    fs::create_directories(pack);
    std::ofstream(pack / "KOLTRIP.DAT", std::ios::binary) << OneEntryCollection();
    if (Extension(file) == ".icn") {
        // Load the icon at the top left: mode, clipboard flag and reserved digits 0.
        std::ofstream(pack / "PICTURE.RIP", std::ios::binary)
            << "!|1I000000000" << file.filename().string() << "\r\n";
    } else {
        fs::copy_file(file, pack / "PICTURE.RIP");
    }
    for (const fs::path& icon : icons) fs::copy_file(icon, pack / icon.filename());

    test_support::RunOptions o;
    o.program = test_support::pack_program("ripview");
    o.dir = pack;
    o.snaps = snaps;
    // The picture, a key to leave it, Esc to quit through the banner.
    o.keys = "key Enter\nsnap picture\nkey Esc\nkey Esc\n";
    o.timeout_seconds = kTimeLimitSeconds;
    const test_support::RunResult run = test_support::run_program(o);
    // The viewer's exit code is 1 however it ends, unless a file could not be read.
    if (std::string problem = Problem(run, 1); !problem.empty()) return {Verdict::kFailed, problem};
    if (!fs::is_regular_file(snaps / "picture.png"))
        return {Verdict::kFailed, "no picture on the screen"};
    return {Verdict::kShown, {}};
}

TEST(CorpusRun, RipPicturesAndIcons) {
    const fs::path folder = KindFolder("rip");
    if (folder.empty()) GTEST_SKIP() << "no corpus at " << CORPUS_DIR << "/rip";
    const std::vector<fs::path> files = FilesOf(folder);
    ASSERT_FALSE(files.empty()) << folder;
    std::vector<fs::path> icons;
    for (const fs::path& file : files)
        if (Extension(file) == ".icn") icons.push_back(file);
    ShowAll("rip", files, [&](const fs::path& file, size_t index) -> Outcome {
        const std::string ext = Extension(file);
        if (ext != ".rip" && ext != ".lrd" && ext != ".icn")
            return {Verdict::kFailed, "not a RIP picture, scene library or icon"};
        return ShowPicture(file, index, icons);
    });
}

}  // namespace
}  // namespace corpus_test
