// How long the browser takes to list a folder of art files with SAUCE records, warm cache,
// beside `ls -l` on the same folder in the same run (the floor: one directory read and one
// stat a file, printed). Best of several rounds each.
//
//   rebuild      the browser's rebuild: drives, folders, then BuildFileList over
//                "*.ans *.bin"; the list holds 512 entries, so the records of the first
//                512 files are read and the search runs through every name
//   every record the directory search and GetSAUCE (open, seek, 128-byte read, close) for
//                every file: what a list without a limit would cost
//   ls -l        /bin/ls -l FOLDER > /dev/null, one process a round
//
//   build/bench/artview/artview_file_list_bench [files]   (default 10000)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "artview/filelist.h"
#include "artview/sauce.h"
#include "bench/support/bench_lines.h"
#include "platform/dos.h"
#include "platform/dos/host.h"
#include "tests/support/launch/launch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultFiles = 10000;
constexpr int kRounds = 7;
constexpr const char* kLs = "/bin/ls";

std::string Record(int i) {
    std::string r(128, '\0');
    r.replace(0, 7, "SAUCE00");
    const std::string title = "piece number " + std::to_string(i);
    r.replace(7, title.size(), title);
    r.replace(42, 6, "artist");
    r[94] = 1;
    r[95] = 1;
    return "\x1a" + r;
}

int Rebuild() {
    int count = artview::BuildDriveList(artview::dir, 0);
    count = artview::BuildDirectoryList(artview::dir, count);
    count = artview::BuildFileList(artview::dir, "*.ans *.bin", count);
    artview::FreeList(artview::dir, count);
    artview::TakeListFull();
    return count;
}

int EveryRecord() {
    int found = 0;
    pc::FindData match{};
    for (int rc = pc::find_first("*.ANS", pc::kAttrReadOnly | pc::kAttrArchive, &match);
         rc == pc::kDosOk; rc = pc::find_next(&match)) {
        artview::SAUCEREC sauce;
        found += artview::GetSAUCE(match.name, &sauce);
    }
    return found;
}

int Ls(const fs::path& folder) {
    return launch::run({.argv = {"ls", "-l", folder.string()}, .file = kLs}).status == 0;
}

// Best of the rounds in milliseconds, after one round to warm the cache.
double BestMs(const std::function<int()>& run, int expected, const char* what) {
    double best = 1e30;
    for (int round = 0; round <= kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const int got = run();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (got != expected) std::fprintf(stderr, "%s: %d, not %d\n", what, got, expected);
        if (round > 0) best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultFiles;
    char pattern[] = "/tmp/artview_list_bench_XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path top = pattern;
    for (int i = 0; i < files; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "A%05d.ANS", i);
        std::ofstream(top / name, std::ios::binary) << std::string(200, 'x') + Record(i);
    }
    fs::current_path(top);
    pc::dos_host::load_drives("C=" + top.string());

    const int listed = std::min(files + 1, artview::kMaxEntries);  // the drive C: and the files
    const double rebuild = BestMs(Rebuild, listed, "rebuild");
    const double every = BestMs(EveryRecord, files, "every record");
    double ls = -1;
    if (access(kLs, X_OK) == 0)
        ls = BestMs([&] { return Ls(top); }, 1, "ls -l");
    else
        std::fprintf(stderr, "%s is not there: no peer figure\n", kLs);

    std::printf("%d files with records, best of %d rounds, warm cache:\n", files, kRounds);
    std::printf("  rebuild (list of %d)   %8.2f ms", listed, rebuild);
    if (ls > 0) std::printf("   %.2fx ls -l", rebuild / ls);
    std::printf("\n  every record           %8.2f ms", every);
    if (ls > 0)
        std::printf("   %.2fx ls -l\n  ls -l                   %8.2f ms\n", every / ls, ls);
    else
        std::printf("\n");
    const std::string n = std::to_string(files) + " files with records";
    const std::string ls_row = "ls -l of the same folder, " + n + " (ms)";
    const std::string peer = ls > 0 ? ls_row : "";
    if (ls > 0) {
        bench::print_figure(ls_row, ls, "ms");
    } else {
        bench::print_skip(ls_row, std::string(kLs) + " is not there");
    }
    bench::print_figure("the browser's folder list rebuilt, " + n + " (ms)", rebuild, "ms", peer);
    bench::print_figure("the directory search with every record read, " + n + " (ms)", every, "ms",
                        peer);
    fs::current_path("/");
    fs::remove_all(top);
    return 0;
}
