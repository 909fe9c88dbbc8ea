// Does a converted module keep its time? For every module of the shared corpus and the
// ones made here (an S3M, an XM, an 8-channel MOD), modmaker's conversion is played by the
// sound kit's player and the module itself by the peer player openmpt123, in the same run:
// the song's length must be within 0.5 s of openmpt123's and each row must start within
// 10 ms of the time openmpt123 starts it (openmpt123 shows its position every 5.3 ms, so
// its times are good to 2.7 ms). A check of what is measured, not a test: it takes a while.
//
//   module_timing_bench
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_lines.h"
#include "made_modules.h"
#include "module_reader.h"
#include "row_onsets.h"

namespace fs = std::filesystem;
using songintro_bench::Playing;
using songintro_bench::RowOnset;

namespace {

constexpr double kLengthSlack = 0.5;  // seconds
constexpr double kOnsetSlack = 0.010;
constexpr size_t kLookAhead = 16;  // rows openmpt123 may not show, being shorter than a block

struct Compared {
    int rows = 0, unseen = 0, late = 0;
    double worst = 0;
};

// Each row the peer shows, against the same row of ours next in line.
Compared Compare(const std::vector<RowOnset>& peer, const std::vector<RowOnset>& ours) {
    Compared c;
    size_t next = 0;
    for (const RowOnset& p : peer) {
        size_t k = next;
        while (k < ours.size() && k < next + kLookAhead &&
               (ours[k].order != p.order || ours[k].row != p.row))
            ++k;
        if (k >= ours.size() || k >= next + kLookAhead) {
            ++c.unseen;
            continue;
        }
        const double off = std::fabs(ours[k].seconds - p.seconds);
        c.worst = std::max(c.worst, off);
        if (off > kOnsetSlack) ++c.late;
        ++c.rows;
        next = k + 1;
    }
    return c;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Check(const std::string& name, const fs::path& file) {
    const std::string bytes = ReadFile(file);
    modmaker::Conversion conversion;
    modmaker::Losses losses;
    std::string error;
    const std::string row = "module timing, " + name;
    if (!modmaker::convert_module(std::vector<uint8_t>(bytes.begin(), bytes.end()), &conversion,
                                  &losses, &error)) {
        std::printf("%-18s not converted: %s\n", name.c_str(), error.c_str());
        bench::print_skip(row, "not converted");
        return false;
    }
    const Playing peer = songintro_bench::PeerRows(file);
    const Playing ours = songintro_bench::OurRows(conversion);
    if (!peer.ok || !ours.ok) {
        std::printf("%-18s %s\n", name.c_str(), (peer.ok ? ours.why : peer.why).c_str());
        bench::print_skip(row, peer.ok ? ours.why : peer.why);
        return false;
    }
    const Compared c = Compare(peer.rows, ours.rows);
    const double length_off = std::fabs(ours.seconds - peer.seconds);
    const bool good = length_off <= kLengthSlack && c.late == 0 && c.unseen == 0;
    std::printf("%-18s %8.2f s %8.2f s %6.2f s %6d %6d %8.1f ms %5d  %s\n", name.c_str(),
                peer.seconds, ours.seconds, length_off, c.rows, c.unseen, c.worst * 1000, c.late,
                good ? "within" : "OUTSIDE");
    const std::string peer_row = row + ": song length, openmpt123";
    bench::print_figure(peer_row, peer.seconds, "s");
    bench::print_figure(row + ": song length, songintro's player", ours.seconds, "s", peer_row);
    bench::print_figure(row + ": worst row start against openmpt123", c.worst * 1000, "ms");
    return good;
}

}  // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / ("module-timing-" + std::to_string(getpid()));
    fs::create_directories(work);
    std::vector<std::pair<std::string, fs::path>> modules;
    for (const auto& [name, bytes] : songintro_bench::MadeModules()) {
        std::ofstream(work / name, std::ios::binary) << bytes;
        modules.push_back({name, work / name});
    }
    const fs::path corpus = fs::path(CORPUS_DIR) / "modules";
    if (fs::is_directory(corpus)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(corpus))
            if (entry.path().filename() != "MANIFEST.md") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            // openmpt123 writes its WAV beside its input: a copy in the work folder.
            fs::copy_file(f, work / f.filename(), fs::copy_options::overwrite_existing);
            modules.push_back({f.filename().string(), work / f.filename()});
        }
    } else {
        std::printf("(no corpus beside the checkout: the made modules only)\n");
    }
    std::printf("%-18s %10s %10s %8s %6s %6s %11s %5s\n", "module", "openmpt123", "songintro",
                "length", "rows", "unseen", "worst start", "late");
    int good = 0;
    for (const auto& [name, path] : modules) good += Check(name, path) ? 1 : 0;
    std::printf("%d of %zu modules within 0.5 s of length and 10 ms of every row's start\n", good,
                modules.size());
    fs::remove_all(work);
    return 0;
}
