// The art files of the corpus, each picked in artview's browser from a folder that holds
// only it, shown, moved over and left. ANSI art is shown as the corpus has it (read-only, so
// a file without a record is shown untagged); binary text and animations without a record
// are tagged first as what they are, so they reach the binary-text scroller and the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/corpus/corpus_run.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace corpus_test {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;

constexpr size_t kScreenBytes = 4000;
constexpr size_t kRecordBytes = 128;

// The browser's second list entry (row 19, columns 5 to 75), where the file is listed
// under the drive.
std::string SecondEntry(const std::string& screen) {
    std::string entry;
    for (int x = 5; x <= 75 && screen.size() == kScreenBytes; ++x)
        entry += screen[(18 * 80 + x - 1) * 2];
    entry.erase(entry.find_last_not_of(' ') + 1);
    return entry;
}

bool HasRecord(const fs::path& file) {
    const std::string bytes = read_file(file);
    return bytes.size() >= kRecordBytes &&
           bytes.compare(bytes.size() - kRecordBytes, 5, "SAUCE") == 0;
}

// TagSmith's answers for an animation: no title, author or group, data type character,
// file type ANSI animation, the width and line count it offers, no iCE colours.
constexpr const char* kTagAsAnimation =
    "key Enter x3\ntype 1\nkey Enter\ntype 2\nkey Enter\nkey Enter x3\n";
// For binary text: data type binary text, the width it offers, no iCE colours.
constexpr const char* kTagAsBinaryText = "key Enter x3\ntype 5\nkey Enter\nkey Enter x2\n";

// After the pick: the scroller moved to every edge and left, the browser left. A message
// box (a refused file) takes none of the moves and Escs and is closed by the Enter; a
// played file takes the first key, the browser the rest.
constexpr const char* kLookAndLeave =
    "snap shown\n"
    "key PgDn\nkey End\nkey Right x500\nkey Up\nkey Home\n"
    "key Esc\nkey Esc\nkey Enter\nkey Esc\n";

// The boxes that refuse a file, as the viewer documents them.
constexpr const char* kRefusals[] = {"Can't display file!", "Not enough memory!",
                                     "File is damaged!"};
// The names the browser lists, and those of them the formats of its loader table have.
constexpr const char* kListed[] = {".ans", ".bin", ".xb",  ".adf", ".idf", ".pcb",
                                   ".tnd", ".asc", ".nfo", ".diz", ".txt"};
constexpr size_t kFirstLoaded = 2;

bool Listed(const fs::path& file, size_t from = 0) {
    return std::find(std::begin(kListed) + from, std::end(kListed), Extension(file)) !=
           std::end(kListed);
}

// `tag`: TagSmith's answers for a file without a record, or nullptr to show it untagged.
Outcome ShowArt(const std::string& kind, const fs::path& file, size_t index, const char* tag) {
    const Scratch scratch(kind, index);
    const fs::path c = scratch.path() / "c", snaps = scratch.path() / "snaps";
    fs::create_directories(c);
    const fs::path copy = c / file.filename();
    fs::copy_file(file, copy);
    const bool tagging = tag != nullptr && !HasRecord(file);
    fs::permissions(
        copy, tagging ? fs::perms::owner_read | fs::perms::owner_write
                      : fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    test_support::RunOptions o;
    o.program = test_support::pack_program("artview");
    o.dir = c;
    o.snaps = snaps;
    o.keys = std::string("snap list\nkey Down\nkey Enter\n") + (tagging ? tag : "") + kLookAndLeave;
    o.timeout_seconds = kTimeLimitSeconds;
    const test_support::RunResult run = test_support::run_program(o);
    if (std::string problem = Problem(run, 0); !problem.empty()) return {Verdict::kFailed, problem};
    if (SecondEntry(read_file(snaps / "list.bin")).empty())
        return {Verdict::kFailed, "not listed by the browser"};
    const std::string shown = read_file(snaps / "shown.txt");
    if (shown.empty()) return {Verdict::kFailed, "no screen after the pick"};
    for (const char* refusal : kRefusals)
        if (shown.find(refusal) != std::string::npos) return {Verdict::kRefused, refusal};
    if (shown.find("Can't open file!") != std::string::npos)
        return {Verdict::kFailed, "Can't open file!"};
    if (tagging && !HasRecord(copy)) return {Verdict::kFailed, "TagSmith wrote no record"};
    return {Verdict::kShown, {}};
}

void ShowKind(const std::string& kind, const char* tag) {
    const fs::path folder = KindFolder(kind);
    if (folder.empty()) GTEST_SKIP() << "no corpus at " << CORPUS_DIR << "/" << kind;
    const std::vector<fs::path> files = FilesOf(folder);
    ASSERT_FALSE(files.empty()) << folder;
    ShowAll(kind, files, [&](const fs::path& file, size_t index) -> Outcome {
        if (!Listed(file)) return {Verdict::kFailed, "artview does not list such files"};
        return ShowArt(kind, file, index, tag);
    });
}

TEST(CorpusRun, AnsiArt) {
    ShowKind("ans", nullptr);
}

TEST(CorpusRun, BinaryText) {
    ShowKind("bin", kTagAsBinaryText);
}

TEST(CorpusRun, Animations) {
    ShowKind("anim", kTagAsAnimation);
}

// XBin, ArtWorx, iCEDraw, PCBoard, TundraDraw and text files, wherever the corpus has them,
// shown as they are (untagged when they have no record).
TEST(CorpusRun, TheLoadersFormats) {
    if (!fs::is_directory(CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << CORPUS_DIR;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(CORPUS_DIR))
        if (entry.is_regular_file() && Listed(entry.path(), kFirstLoaded))
            files.push_back(entry.path());
    if (files.empty())
        GTEST_SKIP() << "no XBin, ArtWorx, iCEDraw, PCBoard, TundraDraw or text files in "
                     << CORPUS_DIR;
    std::sort(files.begin(), files.end());
    ShowAll("formats", files, [&](const fs::path& file, size_t index) {
        return ShowArt("formats", file, index, nullptr);
    });
}

}  // namespace
}  // namespace corpus_test
