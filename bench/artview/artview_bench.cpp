// How fast the viewer turns ANSI art into cells, with ansilove (a peer renderer of ANSI art
// to PNG) on the same files in the same run, and what one key costs the scroller.
//
//   interpret/NAME    ANSI_Start, ANSI_Feed, ANSI_Finish over the file in memory, as a
//                     text-mode read gives it (CR dropped, nothing past the first 0x1A),
//                     into a buffer sized by the file's record
//   file/NAME         ANSI_Render over the file read as the viewer reads it, through the
//                     DOS layer
//   ansilove/NAME     the peer: "ansilove -q -o x.png FILE", one process a run
// NAME is each ANSI file of ../shared/corpus/ans, "corpus" (all of them one after another)
// and "synthetic-10MB". Every row's MB/s counts the bytes of the whole file.
//   scroller/key      one key through Reader over a 160 x 260 picture: the view moved and
//                     its 80 x 25 cells copied to the screen (per_key: the time of one)
//   scroller/PutText  the copy of the view alone
//   screen/copy       one plain 4000-byte copy to the text buffer: the floor of a redraw
// A table at the end puts each file's figures side by side with the ratio to ansilove.
//
//   artview_bench [--benchmark_filter=REGEX] ...
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "artview/ansi_render.h"
#include "artview/keys.h"
#include "artview/reader.h"
#include "artview/sauce.h"
#include "artview/viewers.h"
#include "peer_run.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/frontend/unattended/unattended.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "synthetic_art.h"

namespace {

namespace fs = std::filesystem;
using artview::WORD_U;

constexpr size_t kSyntheticBytes = 10 * 1000 * 1000;
constexpr int kKeysPerRun = 1000;

// One file as each benchmark needs it.
struct Art {
    std::string label;     // the corpus file's name, or "synthetic-10MB"
    std::string dos_name;  // its copy in the working folder
    std::string host_path;
    size_t size = 0;   // bytes of the whole file
    std::string text;  // as a text-mode read gives it
    int columns = 0, lines = 0;
};

std::vector<Art> arts;
std::string work_dir;

std::string ReadHost(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

Art MakeArt(const std::string& label, const std::string& bytes, int number) {
    Art a;
    a.label = label;
    char name[16];
    std::snprintf(name, sizeof name, "A%03d.ANS", number);
    a.dos_name = name;
    a.host_path = work_dir + "/" + name;
    std::ofstream(a.host_path, std::ios::binary) << bytes;
    a.size = bytes.size();
    for (char c : bytes) {
        if (c == '\x1a') break;
        if (c != '\r') a.text += c;
    }
    artview::SAUCEREC sauce{};
    if (bytes.size() >= sizeof sauce && bytes.compare(bytes.size() - sizeof sauce, 5, "SAUCE") == 0)
        std::memcpy(&sauce, bytes.data() + bytes.size() - sizeof sauce, sizeof sauce);
    // As the viewer sizes it: never shorter than the art reaches.
    artview::ANSI_T follow;
    artview::ANSI_Start(follow, nullptr, artview::ANSI_Columns(sauce), INT_MAX);
    artview::ANSI_Feed(follow, reinterpret_cast<const uint8_t*>(a.text.data()), a.text.size());
    artview::ANSI_Finish(follow);
    artview::ANSI_Size(sauce, follow.reached, &a.columns, &a.lines);
    return a;
}

void Interpret(const Art& a, std::vector<WORD_U>& cells) {
    artview::ANSI_T ansi;
    artview::ANSI_Start(ansi, cells.data(), a.columns, a.lines);
    artview::ANSI_Feed(ansi, reinterpret_cast<const uint8_t*>(a.text.data()), a.text.size());
    artview::ANSI_Finish(ansi);
    benchmark::DoNotOptimize(cells.data());
}

void RenderFile(const Art& a, std::vector<WORD_U>& cells) {
    artview::ARTTEXT_T art;
    if (artview::OpenArt(a.dos_name.c_str(), UINT32_MAX, &art) != pc::kDosOk) return;
    artview::ANSI_Render(art, cells.data(), a.columns, a.lines, 0);
    artview::CloseArt(art);
    benchmark::DoNotOptimize(cells.data());
}

std::vector<std::vector<WORD_U>> Buffers(const std::vector<const Art*>& set) {
    std::vector<std::vector<WORD_U>> buffers;
    for (const Art* a : set) buffers.emplace_back(static_cast<size_t>(a->columns) * a->lines);
    return buffers;
}

size_t Bytes(const std::vector<const Art*>& set) {
    size_t total = 0;
    for (const Art* a : set) total += a->size;
    return total;
}

void InterpretBench(benchmark::State& state, std::vector<const Art*> set) {
    auto buffers = Buffers(set);
    for (auto _ : state)
        for (size_t i = 0; i < set.size(); ++i) Interpret(*set[i], buffers[i]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(set)));
}

void FileBench(benchmark::State& state, std::vector<const Art*> set) {
    auto buffers = Buffers(set);
    for (auto _ : state)
        for (size_t i = 0; i < set.size(); ++i) RenderFile(*set[i], buffers[i]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(set)));
}

void PeerBench(benchmark::State& state, std::vector<const Art*> set) {
    const std::string png = work_dir + "/peer.png";
    for (auto _ : state) {
        double seconds = 0;
        for (const Art* a : set) {
            const double t = RunPeer(a->host_path, png);
            if (t < 0) {
                state.SkipWithError(("ansilove failed on " + a->label).c_str());
                return;
            }
            seconds += t;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(set)));
}

// The scroller's picture: 160 columns of 260 rows of shades in every colour.
std::vector<WORD_U> ScrollPicture() {
    std::vector<WORD_U> cells(160 * 260);
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i].word = static_cast<uint16_t>((i * 37) << 8 | (0xB0 + i % 3));
    return cells;
}

void ScrollerKey(benchmark::State& state) {
    const std::vector<WORD_U> picture = ScrollPicture();
    const artview::KEY_T keys[] = {pc::kKeyDown, pc::kKeyRight, pc::kKeyPgDn, pc::kKeyEnd,
                                   pc::kKeyUp,   pc::kKeyLeft,  pc::kKeyPgUp, pc::kKeyHome};
    for (auto _ : state) {
        for (int i = 0; i < kKeysPerRun; ++i) pc::machine().push_key(keys[i % 8]);
        pc::machine().push_key(pc::kKeyEsc);
        artview::Reader(picture.data(), 160, 260, 0);
    }
    state.counters["per_key"] = benchmark::Counter(
        kKeysPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ScrollerPutText(benchmark::State& state) {
    const std::vector<WORD_U> picture = ScrollPicture();
    int y = 0;
    for (auto _ : state) {
        artview::PutText(40, y, 80, 25, picture.data(), 160, 260);
        y = (y + 1) % 235;
    }
}

void ScreenCopy(benchmark::State& state) {
    const std::vector<WORD_U> picture = ScrollPicture();
    for (auto _ : state) {
        std::memcpy(pc::text_buffer(), picture.data(), pc::kTextBufferBytes);
        benchmark::DoNotOptimize(pc::text_buffer());
    }
}

// The console's report, and at the end each file's MB/s side by side.
class SideBySide : public benchmark::ConsoleReporter {
   public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const size_t slash = name.find('/');
            auto rate = run.counters.find("bytes_per_second");
            if (slash == std::string::npos || rate == run.counters.end() || run.error_occurred)
                continue;
            std::string label = name.substr(slash + 1);
            label = label.substr(0, label.find("/manual_time"));
            rates_[label][name.substr(0, slash)] = rate->second.value / 1e6;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %12s %12s %12s %10s\n", "file (MB/s)", "interpret", "file", "ansilove",
                    "ratio");
        for (const auto& [label, by] : rates_) {
            auto get = [&by](const char* what) {
                auto it = by.find(what);
                return it == by.end() ? 0.0 : it->second;
            };
            const double interpret = get("interpret"), file = get("file"), peer = get("ansilove");
            std::printf(
                "%-44.44s %12.1f %12.1f %12.2f %10s\n", label.c_str(), interpret, file, peer,
                peer > 0 ? std::to_string(static_cast<long>(interpret / peer)).c_str() : "-");
        }
    }

   private:
    std::map<std::string, std::map<std::string, double>> rates_;
};

void Register(const std::string& label, const std::vector<const Art*>& set) {
    benchmark::RegisterBenchmark(("interpret/" + label).c_str(), InterpretBench, set);
    benchmark::RegisterBenchmark(("file/" + label).c_str(), FileBench, set);
    if (PeerAvailable())
        benchmark::RegisterBenchmark(("ansilove/" + label).c_str(), PeerBench, set)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    char pattern[] = "/tmp/artview_bench_XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    work_dir = pattern;
    // The DOS layer takes its current drive and folder from the host's on first use.
    if (chdir(work_dir.c_str()) != 0) return 1;
    // A machine on virtual time that shows nothing; the keys are in its buffer before
    // Reader asks for them.
    pc::machine().start("artview_bench", pc::make_unattended_frontend(pc::no_keys()));

    std::vector<fs::path> corpus;
    const fs::path folder = fs::path(CORPUS_DIR) / "ans";
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder)) corpus.push_back(entry.path());
    std::sort(corpus.begin(), corpus.end());
    arts.reserve(corpus.size() + 1);
    for (const fs::path& path : corpus)
        arts.push_back(
            MakeArt(path.filename().string(), ReadHost(path), static_cast<int>(arts.size())));
    arts.push_back(
        MakeArt("synthetic-10MB", SyntheticArt(kSyntheticBytes), static_cast<int>(arts.size())));

    if (!PeerAvailable()) std::fprintf(stderr, "ansilove is not installed: no peer rows\n");
    std::vector<const Art*> all_corpus;
    for (size_t i = 0; i + 1 < arts.size(); ++i) all_corpus.push_back(&arts[i]);
    for (const Art& a : arts) Register(a.label, {&a});
    if (!all_corpus.empty()) Register("corpus", all_corpus);
    benchmark::RegisterBenchmark("scroller/key", ScrollerKey)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("scroller/PutText", ScrollerPutText);
    benchmark::RegisterBenchmark("screen/copy", ScreenCopy);

    SideBySide reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fs::remove_all(work_dir);
    return 0;
}
