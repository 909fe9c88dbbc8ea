// Every file of the corpus through every loader of the art formats, in the test's process:
// whatever the file is, each loader ends with a picture or a reason, reads nothing outside
// the file's art (the sanitized build sees to that) and makes a picture that holds what it
// says.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "artview/art_formats.h"
#include "tests/corpus/corpus_run.h"
#include "tests/support/files.h"

namespace corpus_test {
namespace {

namespace fs = std::filesystem;

// What is wrong with the picture `load` makes of `art`, or "".
std::string Checked(const artview::ARTFORMAT_T& format, const std::string& art) {
    const std::vector<uint8_t> bytes(art.begin(), art.end());
    artview::SAUCEINFO_T sauce{};
    sauce.letterSpacing = 9;
    artview::ARTPICTURE_T p;
    artview::PIC_Clear(&p);
    const int result = format.load(bytes.data(), bytes.size(), sauce, &p);
    if (result == artview::kLoadDamaged || result == artview::kLoadTooLarge) return "";
    if (result != artview::kLoadOk && result != artview::kLoadCutShort)
        return std::string(format.tag) + ": result " + std::to_string(result);
    const size_t cells = static_cast<size_t>(p.columns) * static_cast<size_t>(p.lines);
    if (p.columns <= 0 || p.lines <= 0 || p.cells.size() != cells)
        return std::string(format.tag) + ": " + std::to_string(p.cells.size()) + " cells for " +
               std::to_string(p.columns) + " x " + std::to_string(p.lines);
    if (!p.rgb.empty() && p.rgb.size() != 2 * cells)
        return std::string(format.tag) + ": colours for " + std::to_string(p.rgb.size() / 2) +
               " cells";
    if (p.font.bits.size() != static_cast<size_t>(p.font.glyphs) * p.font.height)
        return std::string(format.tag) + ": a font of the wrong size";
    return "";
}

TEST(CorpusRun, EveryLoaderReadsEveryFile) {
    if (!fs::is_directory(CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << CORPUS_DIR;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(CORPUS_DIR))
        if (entry.is_regular_file() && entry.path().filename() != "MANIFEST.md")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ShowAll("loaders", files, [](const fs::path& file, size_t) -> Outcome {
        const std::string art = test_support::read_file(file);
        for (int i = 0; i < artview::kArtFormatCount; ++i) {
            const artview::ARTFORMAT_T& format = artview::kArtFormats[i];
            if (!format.load) continue;
            if (std::string problem = Checked(format, art); !problem.empty())
                return {Verdict::kFailed, problem};
        }
        return {Verdict::kShown, {}};
    });
}

}  // namespace
}  // namespace corpus_test
