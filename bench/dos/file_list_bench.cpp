// The art browser's file scan through DOS: one directory search, then for every match an
// open, a seek to the SAUCE record, a 128-byte read and a close. Measured against the same
// work done straight on the host, and against DOS without the kept folder listings; the
// directory search alone, as a folder listing, against `ls -l` on the same folder.
//
//   build/bench/dos/dos_file_list_bench [files]
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/support/bench_lines.h"
#include "bench/support/command_run.h"
#include "platform/dos.h"
#include "platform/dos/folder.h"
#include "platform/dos/host.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultFiles = 1000;
constexpr int kRounds = 7;
constexpr int kRecordBytes = 128;

int scan_host(const fs::path& folder) {
    int read = 0;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() < 4 || name.substr(name.size() - 4) != ".ans") continue;
        int fd = open((folder / name).c_str(), O_RDONLY);
        char record[kRecordBytes];
        lseek(fd, -kRecordBytes, SEEK_END);
        read += ::read(fd, record, sizeof record) == kRecordBytes;
        close(fd);
    }
    closedir(dir);
    return read;
}

int scan_dos(bool keep_listings) {
    int read = 0;
    pc::FindData found{};
    for (int rc = pc::find_first("*.ANS", pc::kAttrReadOnly | pc::kAttrArchive, &found);
         rc == pc::kDosOk; rc = pc::find_next(&found)) {
        if (!keep_listings) pc::dos_host::forget_folders();
        int handle = -1;
        if (pc::dos_open(found.name, pc::OpenMode::Read, &handle) != pc::kDosOk) continue;
        uint32_t pos = 0;
        pc::dos_seek(handle, -kRecordBytes, pc::SeekFrom::End, &pos);
        char record[kRecordBytes];
        unsigned done = 0;
        pc::dos_read(handle, record, sizeof record, &done);
        read += done == kRecordBytes;
        pc::dos_close(handle);
    }
    return read;
}

// The directory search alone: every name, size, date and attribute of the folder.
int list_dos() {
    int found_count = 0;
    pc::FindData found{};
    for (int rc = pc::find_first("*.*", pc::kAttrReadOnly | pc::kAttrArchive | pc::kAttrDirectory,
                                 &found);
         rc == pc::kDosOk; rc = pc::find_next(&found)) {
        found_count += found.attr & pc::kAttrDirectory ? 0 : 1;
    }
    return found_count;
}

// Best of several rounds, in milliseconds.
double best_ms(const std::function<int()>& scan, int expected) {
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        int read = scan();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (read != expected) std::fprintf(stderr, "scan read %d of %d records\n", read, expected);
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    int files = argc > 1 ? std::atoi(argv[1]) : kDefaultFiles;
    char pattern[] = "/tmp/dos_bench_XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    fs::path top = pattern;
    // Lower-case host names, as art usually comes on Linux: no open finds its name as
    // given, so every one goes through the folder's DOS names.
    for (int i = 0; i < files; ++i) {
        std::ofstream out(top / ("art" + std::to_string(i) + (i % 2 ? "_long_name.ans" : ".ans")));
        out << std::string(2 * kRecordBytes, 'x');
    }
    fs::current_path(top);
    pc::dos_host::load_drives("C=" + top.string());

    double host = best_ms([&] { return scan_host(top); }, files);
    double dos = best_ms([] { return scan_dos(true); }, files);
    double uncached = best_ms([] { return scan_dos(false); }, files);
    std::printf(
        "files %d: host %.2f ms, DOS %.2f ms (%.1fx host), "
        "DOS listing every open %.2f ms (%.1fx DOS)\n",
        files, host, dos, dos / host, uncached, uncached / dos);
    const std::string n = std::to_string(files) + " files";
    const std::string host_row = "the browser's scan straight on the host, " + n + " (ms)";
    bench::print_figure(host_row, host, "ms");
    bench::print_figure("the browser's scan through DOS, " + n + " (ms)", dos, "ms", host_row);

    const double listing = best_ms([] { return list_dos(); }, files);
    const std::string ls_row = "ls -l of the same folder, " + n + " (ms)";
    double ls = 1e30;
    bool ls_ran = true;
    for (int round = 0; round < kRounds && ls_ran; ++round) {
        const bench::CommandResult r = bench::run_command({"ls", "-l", top.string()});
        ls_ran = r.status == 0;
        ls = std::min(ls, r.seconds * 1000.0);
    }
    if (ls_ran) {
        bench::print_figure(ls_row, ls, "ms");
        bench::print_figure("folder listing through DOS (directory search), " + n + " (ms)",
                            listing, "ms", ls_row);
    } else {
        bench::print_skip(ls_row, "ls -l failed");
    }
    fs::current_path("/");
    fs::remove_all(top);
    return 0;
}
