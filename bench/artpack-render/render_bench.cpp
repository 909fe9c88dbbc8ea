// artpack-render against ansilove, a peer renderer of ANSI art to PNG, on copies of the
// corpus's ANSI and binary-text files, each measured in the same run:
//
//   a process a file        each file rendered by a call of its own (ms a file)
//   the whole set, 1 core   artpack-render: one call, one worker; ansilove: one call a
//                           file, one after another
//   the whole set, N cores  artpack-render: one call over every core; ansilove: a call a
//                           file spread over as many processes by xargs -P
//
// Each is the median of a few rounds that take turns, so a busy moment of the shared host
// falls on both alike.
//
//   artpack_render_bench [rounds]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_lines.h"
#include "bench/support/command_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultRounds = 3;
constexpr double kMsPerSecond = 1000.0;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Seconds a run takes; negative when any call failed.
using Measure = std::function<double()>;

double each_file(const std::vector<std::string>& files,
                 const std::function<std::vector<std::string>(const std::string&)>& command) {
    double total = 0;
    for (const std::string& f : files) {
        const bench::CommandResult r = bench::run_command(command(f));
        if (r.status != 0) return -1;
        total += r.seconds;
    }
    return total;
}

double one_call(const std::vector<std::string>& argv) {
    const bench::CommandResult r = bench::run_command(argv);
    return r.status == 0 ? r.seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    const char* rows[] = {"artpack-render: a process a file (ms a file)",
                          "artpack-render: the whole set, 1 core (s)",
                          "artpack-render: the whole set, all cores (s)"};
    const fs::path corpus = CORPUS_DIR;
    if (!fs::is_directory(corpus)) {
        for (const char* row : rows) bench::print_skip(row, "no corpus at " + corpus.string());
        return 0;
    }
    const fs::path work = fs::temp_directory_path() / ("render-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    std::vector<std::string> files;
    for (const char* folder : {"ans", "bin"})
        for (const auto& entry : fs::directory_iterator(corpus / folder)) {
            const fs::path copy = work / entry.path().filename();
            fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
            files.push_back(copy.string());
        }
    std::sort(files.begin(), files.end());
    const std::string list = (work / "files.list").string();
    {
        std::ofstream out(list, std::ios::binary);
        for (const std::string& f : files) out << f << '\0';
    }
    const std::string cores = std::to_string(std::max(1u, std::thread::hardware_concurrency()));
    const std::string peer = bench::find_program("ansilove");
    const std::string renderer = RENDERER;

    std::vector<std::string> all_ours = {renderer, "-j", "1"};
    all_ours.insert(all_ours.end(), files.begin(), files.end());
    std::vector<std::string> all_ours_cores = {renderer};
    all_ours_cores.insert(all_ours_cores.end(), files.begin(), files.end());
    struct Pair {
        std::string row, peer_row;
        Measure ours, theirs;
        double scale;  // seconds to the row's unit
    };
    const size_t n = files.size();
    const std::vector<Pair> pairs = {
        {rows[0], "ansilove: a process a file (ms a file)",
         [&] {
             return each_file(files, [&](const std::string& f) {
                 return std::vector<std::string>{renderer, "-j", "1", f};
             });
         },
         [&] {
             return each_file(files, [&](const std::string& f) {
                 return std::vector<std::string>{peer, "-q", "-S", f};
             });
         },
         kMsPerSecond / static_cast<double>(n)},
        {rows[1], "ansilove: the whole set, a call a file, one after another (s)",
         [&] { return one_call(all_ours); },
         [&] {
             return one_call({"xargs", "-0", "-a", list, "-n", "1", peer, "-q", "-S"});
         },
         1},
        {rows[2], "ansilove: the whole set, xargs -P " + cores + " (s)",
         [&] { return one_call(all_ours_cores); },
         [&] {
             return one_call({"xargs", "-0", "-a", list, "-n", "1", "-P", cores, peer, "-q", "-S"});
         },
         1},
    };
    for (const Pair& p : pairs) {
        std::vector<double> ours, theirs;
        bool failed = false;
        for (int round = 0; round < rounds && !failed; ++round) {
            const double a = p.ours();
            const double b = peer.empty() ? 0 : p.theirs();
            failed = a < 0;
            ours.push_back(a);
            if (b >= 0) theirs.push_back(b);
        }
        if (failed) {
            bench::print_skip(p.row, "artpack-render failed on the corpus");
            continue;
        }
        if (peer.empty() || theirs.size() < ours.size()) {
            bench::print_skip(p.peer_row, peer.empty() ? "ansilove is not installed"
                                                       : "ansilove failed on the corpus");
            bench::print_figure(p.row, median(ours) * p.scale, "ms");
            continue;
        }
        const std::string unit = p.scale == 1 ? "s" : "ms";
        bench::print_figure(p.peer_row, median(theirs) * p.scale, unit);
        bench::print_figure(p.row, median(ours) * p.scale, unit, p.peer_row);
    }
    std::printf("%zu files of the corpus (ans, bin), median of %d rounds\n", n, rounds);
    fs::remove_all(work);
    return 0;
}
