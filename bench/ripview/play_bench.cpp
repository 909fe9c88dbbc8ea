// How long the viewer takes to play a picture: for each RIP file of the group's collection
// (the pack folder) and of the shared corpus, the script reader alone and the reader with
// every command drawn on the EGA screen. The ratio of the two is the drawing's share.
//
//   ripview_bench [FOLDER...]   (default: the pack folder and the corpus's rip folder)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/bgi/graphics.h"
#include "platform/dos.h"
#include "ripview/commands.h"
#include "ripview/reader.h"

using namespace ripview;

namespace bgi = pc::bgi;

namespace {

void Ignore(const std::string&) {}
void IgnoreText(uint8_t) {}

// The *.RIP files of a folder, by the names the directory search gives them.
std::vector<std::string> Pictures(const std::string& folder) {
    std::vector<std::string> names;
    if (pc::change_dir(folder.c_str()) != pc::kDosOk) return names;
    pc::FindData found{};
    for (int error = pc::find_first("*.RIP", pc::kAttrReadOnly, &found); error == pc::kDosOk;
         error = pc::find_next(&found)) {
        names.push_back(found.name);
    }
    return names;
}

void Open(const std::string& folder, const std::string& name) {
    pc::change_dir(folder.c_str());
    ResetReader();
    TextOpen(PictureFile, name.c_str());
}

void ReadOnly(benchmark::State& state, std::string folder, std::string name) {
    for (auto _ : state) {
        Open(folder, name);
        ReadRipScript(PictureFile, Ignore, IgnoreText);
    }
}

void Play(benchmark::State& state, std::string folder, std::string name) {
    for (auto _ : state) {
        bgi::open_graphics(bgi::kEga, bgi::kEga640x350);
        EmptyClipboard();
        Open(folder, name);
        PlayRipFile();
        bgi::close_graphics();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> folders(argv + 1, argv + argc);
    if (folders.empty()) folders = {PACK_DIR, CORPUS_DIR "/rip"};
    bgi::register_driver(bgi::ScreenDriver::kEgaVga);
    for (int font = bgi::kTriplexFont; font <= bgi::kEuropeanFont; ++font) {
        bgi::register_font(font);
    }
    for (const std::string& given : folders) {
        if (!std::filesystem::is_directory(given)) continue;
        std::string folder = std::filesystem::canonical(given).string();
        for (const std::string& name : Pictures(folder)) {
            std::string label = std::filesystem::path(folder).filename().string() + "/" + name;
            benchmark::RegisterBenchmark(("read/" + label).c_str(), ReadOnly, folder, name)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("play/" + label).c_str(), Play, folder, name)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
