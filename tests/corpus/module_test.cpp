// The modules of the corpus converted by modmaker and played by songintro on the Sound
// Blaster 16 until the song has played through once, into a WAV that must not be silent
// when the module has samples; a module the converter refuses counts as refused with its
// reason.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/corpus/corpus_run.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace corpus_test {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;

// The module file's host name: the program's code page 437 bytes 64h 92h C5h 92h 2Eh FEh
// 31h FEh in UTF-8.
constexpr const char* kModuleName =
    "d\xC3\x86\xE2\x94\xBC\xC3\x86.\xE2\x96\xA0"
    "1\xE2\x96\xA0";

// SOUND.CFG: a Sound Blaster 16 at 220h, IRQ 7, DMA 1, mixing at 44100 Hz.
const std::string kSoundBlaster16("\x04\x00\x20\x02\x07\x01\x44\xAC", 8);

constexpr size_t kWavHeader = 44;

// modmaker's reason, without the "modmaker: FILE: " in front of it.
std::string Reason(const std::string& err, const fs::path& file) {
    const std::string line = err.substr(0, err.find('\n'));
    const std::string prefix = "modmaker: " + file.string() + ": ";
    return line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : line;
}

// The number that stands right before `words` in modmaker's report; -1 when there is none.
double NumberBefore(const std::string& report, const std::string& words) {
    const size_t end = report.find(words);
    if (end == std::string::npos) return -1;
    size_t start = end;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(report[start - 1])) ||
                         report[start - 1] == '.'))
        --start;
    return start < end ? std::stod(report.substr(start, end - start)) : -1;
}

bool Heard(const std::string& wav) {
    for (size_t i = kWavHeader; i + 1 < wav.size(); i += 2)
        if (wav[i] != 0 || wav[i + 1] != 0) return true;
    return false;
}

Outcome PlayModule(const fs::path& file, size_t index) {
    const Scratch scratch("modules", index);
    const fs::path pack = scratch.path() / "pack";
    fs::create_directories(pack);

    test_support::RunOptions convert;
    convert.program = MODMAKER;
    convert.dir = scratch.path() / "convert";
    convert.args = {"mod", file.string(), (pack / kModuleName).string()};
    convert.timeout_seconds = kTimeLimitSeconds;
    const test_support::RunResult converted = test_support::run_program(convert);
    if (converted.status == 1 && Problem(converted, 1).empty())
        return {Verdict::kRefused, Reason(converted.err, file)};
    if (std::string problem = Problem(converted, 0); !problem.empty())
        return {Verdict::kFailed, "modmaker: " + problem};
    const double sample_bytes = NumberBefore(converted.out, " sample bytes)");
    const double song_seconds = NumberBefore(converted.out, " s before it repeats");
    if (sample_bytes < 0 || song_seconds < 0)
        return {Verdict::kFailed, "modmaker did not say what it wrote: " + converted.out};
    // A module without sample data (its instruments synthesized by a tracker from a file of
    // their own) plays silence.
    const bool has_samples = sample_bytes > 0;
    const long song_ms = std::lround(song_seconds * 1000);

    std::ofstream(pack / "SOUND.CFG", std::ios::binary) << kSoundBlaster16;
    const fs::path wav = scratch.path() / "song.wav";
    test_support::RunOptions play;
    play.program = test_support::pack_program("songintro");
    play.dir = pack;
    // Esc keeps the setup of SOUND.CFG; the key after the song's length ends the music.
    play.keys = "key Esc\nwait " + std::to_string(song_ms + 1000) + "\nkey Space\n";
    play.env = {{"ARTPACK_WAV", wav.string()}};
    play.timeout_seconds = kTimeLimitSeconds;
    const test_support::RunResult run = test_support::run_program(play);
    if (std::string problem = Problem(run, 0); !problem.empty())
        return {Verdict::kFailed, "songintro: " + problem};
    if (has_samples && !Heard(read_file(wav))) return {Verdict::kFailed, "the WAV is silent"};
    return {Verdict::kShown, {}};
}

TEST(CorpusRun, Modules) {
    const fs::path folder = KindFolder("modules");
    if (folder.empty()) GTEST_SKIP() << "no corpus at " << CORPUS_DIR << "/modules";
    const std::vector<fs::path> files = FilesOf(folder);
    ASSERT_FALSE(files.empty()) << folder;
    ShowAll("modules", files, PlayModule);
}

}  // namespace
}  // namespace corpus_test
