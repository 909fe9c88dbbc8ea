// Speed of the drawing engine on one page: a full-screen flood fill, 10,000 random lines,
// 1,000 filled circles and 1,000 text strings per iteration, each reported per operation
// and against the peer, clearing the whole page with memset, measured in the same run.
// Run: build/bench/bgi/bgi_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/bgi/canvas.h"
#include "platform/machine/fonts.h"

namespace pc::bgi {
namespace {

constexpr int kLines = 10000;
constexpr int kCircles = 1000;
constexpr int kStrings = 1000;

// Each benchmark builds its own, before its timed loop, so no colour, style or drawing carries
// over from another. The canvas is made from *page, so page must stay declared before it: members
// are initialised in that order.
struct Fixture {
    std::unique_ptr<Page> page = std::make_unique<Page>();
    Canvas canvas{*page, kFont8x8};
    Fixture() {
        page->fill(0);
        for (int font = 1; font <= kStrokedFonts; ++font) canvas.register_font(font);
    }
};

// Values run from 0 to limit - 1. The seed is fixed by the caller, so runs of the same build draw
// the same shapes and their times can be compared.
std::vector<int> random_values(int count, int limit, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> values(count);
    for (int& v : values) v = static_cast<int>(random() % limit);
    return values;
}

void Memset(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        std::memset(f.page->data(), static_cast<int>(state.iterations() & 15), f.page->size());
        // Nothing reads the page afterwards, so this keeps the compiler from dropping the writes.
        benchmark::DoNotOptimize(f.page->data());
    }
}

void FloodFillFullScreen(benchmark::State& state) {
    Fixture f;
    f.canvas.set_fill_style(kFillSolid, 2);
    for (auto _ : state) {
        // Border colour 15 is never drawn on this page, which starts as 0 and is filled with 2, so
        // no border stops the fill short of the page edges.
        f.canvas.flood_fill(320, 175, 15);
        benchmark::DoNotOptimize(f.page->data());
    }
}

void RandomLines(benchmark::State& state) {
    Fixture f;
    // Two values for each line: line i runs from point 2i to point 2i + 1. The x and y lists take
    // different seeds, as one seed would derive both coordinates of a point from the same random
    // number.
    const std::vector<int> xs = random_values(2 * kLines, kMaxX + 1, 1);
    const std::vector<int> ys = random_values(2 * kLines, kMaxY + 1, 2);
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i) {
            f.canvas.set_colour(i & 15);
            f.canvas.line(xs[2 * i], ys[2 * i], xs[2 * i + 1], ys[2 * i + 1]);
        }
        benchmark::DoNotOptimize(f.page->data());
    }
}

void FilledCircles(benchmark::State& state) {
    Fixture f;
    const std::vector<int> xs = random_values(kCircles, kMaxX + 1, 3);
    const std::vector<int> ys = random_values(kCircles, kMaxY + 1, 4);
    const std::vector<int> rs = random_values(kCircles, 60, 5);
    for (auto _ : state) {
        for (int i = 0; i < kCircles; ++i) {
            // The remainder stays below kFillUserPattern, so the styles take turns without
            // reaching the user pattern, which this benchmark never sets.
            f.canvas.set_fill_style(i % kFillUserPattern, i & 15);
            f.canvas.fill_ellipse(xs[i], ys[i], rs[i], Canvas::aspect_y_radius(rs[i]));
        }
        benchmark::DoNotOptimize(f.page->data());
    }
}

// One body serves both text benchmarks; font and size come from the extra arguments given at
// registration.
void Strings(benchmark::State& state, int font, int size) {
    Fixture f;
    f.canvas.set_text_style(font, kHorizontal, size);
    const std::vector<int> xs = random_values(kStrings, 400, 6);
    const std::vector<int> ys = random_values(kStrings, 320, 7);
    for (auto _ : state) {
        for (int i = 0; i < kStrings; ++i) f.canvas.text_at(xs[i], ys[i], "Hello, World 42");
        benchmark::DoNotOptimize(f.page->data());
    }
}

// Operations per iteration of each benchmark.
const std::map<std::string, int> kOperations = {
    {"Memset", 1},
    {"FloodFillFullScreen", 1},
    {"RandomLines", kLines},
    {"FilledCircles", kCircles},
    {"TextBitmap", kStrings},
    {"TextTriplex", kStrings},
};

// Collects each benchmark's time per operation for the table of ratios.
class RatioReporter : public benchmark::ConsoleReporter {
   public:
    // Colour codes go out only when stdout is a terminal, so redirected output stays plain text.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            // Only exact names count: a row whose name carries a suffix, such as the mean of
            // repeated runs, is left out of the table.
            const auto ops = kOperations.find(name);
            if (ops == kOperations.end() || run.iterations == 0) continue;
            per_op_ns[name] =
                run.real_accumulated_time * 1e9 / double(run.iterations) / ops->second;
        }
    }
    std::map<std::string, double> per_op_ns;
};

}  // namespace
}  // namespace pc::bgi

int main(int argc, char** argv) {
    using namespace pc::bgi;
    // The names registered here must match the keys of kOperations, or the benchmark runs but gets
    // no row in the ratio table.
    benchmark::RegisterBenchmark("Memset", Memset);
    benchmark::RegisterBenchmark("FloodFillFullScreen", FloodFillFullScreen)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RandomLines", RandomLines)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FilledCircles", FilledCircles)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextBitmap", Strings, kDefaultFont, 1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextTriplex", Strings, kTriplexFont, 1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filter on the command line can leave Memset out; without it there is nothing to divide by,
    // so no table is printed.
    const auto peer = reporter.per_op_ns.find("Memset");
    if (peer == reporter.per_op_ns.end()) return 0;
    std::printf("\n%-22s %14s %22s\n", "operation", "ns per op", "x clearing the page");
    for (const auto& [name, ns] : reporter.per_op_ns)
        std::printf("%-22s %14.1f %22.3f\n", name.c_str(), ns, ns / peer->second);
    return 0;
}
