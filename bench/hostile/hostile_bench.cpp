// The pack's programs, headless, against hostile sizes: each input is built in a scratch
// folder, the program that meets it runs once with a key script, and the wall time and
// peak resident memory of the run are printed. A run that does not end as it should (its
// status, or the message its screen shows) is printed as a skip with the reason. The peak
// is the kernel's count for the run, which starts from what the benchmark itself held
// (about 4 MiB), so the benchmark never holds an input while a program runs.
//
//   a 200 MB file      ANSI with a record, ANSI without one (the tagger's form left with
//                      Esc, the file shown as far as its lines are counted), ANSI played by
//                      the player, binary text asking for all of it, RIP of zero bytes and
//                      RIP of line commands; beside `wc -l FILE`, one plain read of it
//   100,000 art files  the browser lists the first 512 and says so; beside `ls -l`
//   a 10 MB key script read and parsed: lines of keys, one typed line, lines of x100000
//   32767 x 32767      a record asking for 2 GiB of cells: "Not enough memory!"
//   16 MiB module      a sample of 16 MiB, the loader's cap, plays; one byte more is refused
//
//   build/bench/hostile/hostile_bench [files]   (default 100000 art files)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/hostile/hostile_inputs.h"
#include "bench/support/bench_lines.h"
#include "bench/support/command_run.h"

namespace {

namespace fs = std::filesystem;
using namespace hostile;

constexpr uint64_t kHugeFile = 200 * kMegabyte;
constexpr uint64_t kHugeScript = 10 * kMegabyte;
constexpr uint32_t kModuleCap = 16u << 20;
constexpr int kDefaultFiles = 100000;
constexpr const char* kAnsiLine =
    "\x1b[0;1;34m\xdb\xdb\xb2\xb1\xb0 \x1b[33mhostile art \x1b[0;36m"
    "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\r\n";
constexpr const char* kRipLines = "!|c0E|L0000HR9P|L00009PHR|c0A|L0000HR00\r\n";

struct Case {
    std::string row;
    std::string program;
    std::function<void(const fs::path&)> build;  // writes the input into the folder
    std::string keys;
    int status;
    std::string said = "";  // text the snapshot `snap` must show, when not empty
    std::string peer = "";  // a command line (program then the input's name) to compare
    std::string input = "";
    std::string snap = "said";
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Run(const Case& c, const fs::path& scratch) {
    const fs::path dir = scratch / "case", snaps = scratch / "snaps";
    fs::remove_all(dir);
    fs::remove_all(snaps);
    fs::create_directories(dir);
    fs::create_directories(snaps);
    c.build(dir);
    const fs::path keys = scratch / "keys";
    if (!fs::exists(dir / "KEYS"))
        std::ofstream(keys) << c.keys;
    else
        fs::rename(dir / "KEYS", keys);
    const std::vector<std::string> env = {
        "ARTPACK_FRONTEND=headless", "ARTPACK_KEYS=" + keys.string(),
        "ARTPACK_SNAP_DIR=" + snaps.string(), "ARTPACK_DRIVES=C=" + dir.string()};
    const bench::CommandResult r =
        bench::run_command({std::string(PACK_DIR) + "/" + c.program}, env, dir.string());
    std::string why;
    if (r.status != c.status) {
        why = "ended with status " + std::to_string(r.status) + ", not " + std::to_string(c.status);
    } else if (!c.said.empty() &&
               ReadText(snaps / (c.snap + ".txt")).find(c.said) == std::string::npos) {
        why = "the screen does not say \"" + c.said + "\"";
    }
    std::string peer_row;
    if (!c.peer.empty() && why.empty()) {
        std::vector<std::string> argv;
        std::istringstream words(c.peer);
        for (std::string word; words >> word;) argv.push_back(word);
        argv.push_back((dir / c.input).string());
        if (!bench::find_program(argv[0]).empty()) {
            peer_row = c.peer + " of the same input, beside: " + c.row + " (s)";
            bench::print_figure(peer_row, bench::run_command(argv).seconds, "s");
        }
    }
    if (!why.empty()) {
        bench::print_skip(c.row + " (s)", why);
    } else {
        bench::print_figure(c.row + " (s)", r.seconds, "s", peer_row);
        bench::print_figure(c.row + ", peak memory (MiB)", r.peak_mib, "MiB");
    }
    std::fprintf(stderr, "%-70s %8.2f s %8.1f MiB %s\n", c.row.c_str(), r.seconds, r.peak_mib,
                 why.c_str());
    fs::remove_all(dir);
}

// A key script of `first` and then `line` over and over up to `bytes`, written as it is
// made so that the benchmark never holds it.
void WriteKeys(const fs::path& path, const std::string& first, const std::string& line,
               uint64_t bytes) {
    std::ofstream out(path);
    out << first;
    for (uint64_t size = first.size(); size < bytes; size += line.size()) out << line;
}

std::vector<Case> Cases(int files) {
    const auto art = [](const std::string& name, const Record& record) {
        return [=](const fs::path& d) {
            WriteRepeated(d / name, kAnsiLine, kHugeFile, SauceTail(record));
        };
    };
    const auto script = [](const std::string& first, const std::string& line) {
        return [=](const fs::path& d) { WriteKeys(d / "KEYS", first, line, kHugeScript); };
    };
    const std::string n = std::to_string(files);
    return {
        {"200 MB ANSI with a record of 80 x 32767, artview shows it", "artview",
         art("HUGE.ANS", {.lines = 32767}),
         "key Down\nkey Enter\nkey End\nsnap said\nkey Esc\nkey Esc\n", 0, "hostile art", "wc -l",
         "HUGE.ANS"},
        {"200 MB ANSI without a record, artview: form left, file shown", "artview",
         [](const fs::path& d) { WriteRepeated(d / "HUGE.ANS", kAnsiLine, kHugeFile); },
         "key Down\nkey Enter\nkey Esc\nkey End\nsnap said\nkey Esc\nkey Esc\n", 0, "hostile art",
         "wc -l", "HUGE.ANS"},
        {"200 MB ANSI of a player's type, artview plays it", "artview",
         art("HUGE.ANS", {.file_type = 2}), "key Down\nkey Enter\nsnap said\nkey Esc\nkey Esc\n", 0,
         "hostile art", "wc -l", "HUGE.ANS"},
        {"200 MB binary text asking for all of it, artview refuses", "artview",
         art("HUGE.BIN", {.data_type = 5, .file_type = 80, .file_size = 200u << 20}),
         "key Down\nkey Enter\nsnap said\nkey Enter\nkey Esc\n", 0, "Not enough memory!"},
        {"200 MB RIP of zero bytes (sparse), ripview draws it", "ripview",
         [](const fs::path& d) {
             fs::copy_file(fs::path(PACK_DIR) / "KOLTRIP.DAT", d / "KOLTRIP.DAT");
             WriteSparse(d / "HUGE.RIP", kHugeFile);
         },
         "key F3\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n", 1, "", "wc -l", "HUGE.RIP"},
        {"200 MB RIP of line commands, ripview draws it", "ripview",
         [](const fs::path& d) {
             fs::copy_file(fs::path(PACK_DIR) / "KOLTRIP.DAT", d / "KOLTRIP.DAT");
             WriteRepeated(d / "HUGE.RIP", kRipLines, kHugeFile);
         },
         "key F3\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n", 1, "", "wc -l", "HUGE.RIP"},
        {n + " art files with records, artview lists 512 and says so", "artview",
         [=](const fs::path& d) { WriteArtFolder(d, files); },
         "snap said\nkey Enter\nkey End\nkey Esc\n", 0, "Only 512 entries are listed!", "ls -l",
         "."},
        {"10 MB key script of key lines, read by artview", "artview",
         script("key Esc\n", "key Down\n"), "", 0},
        {"10 MB key script of one typed line, read by artview", "artview",
         [](const fs::path& d) {
             WriteKeys(d / "KEYS", "key Esc\ntype ", "a", kHugeScript);
             std::ofstream(d / "KEYS", std::ios::app) << "\n";
         },
         "", 0},
        {"10 MB key script of key Down x100000 lines, read by artview", "artview",
         script("key Esc\n", "key Down x100000\n"), "", 0},
        {"a record asking for 32767 x 32767 cells, artview refuses", "artview",
         [](const fs::path& d) {
             std::ofstream(d / "HUGE.ANS", std::ios::binary)
                 << "art\r\n" + SauceTail({.columns = 32767, .lines = 32767});
         },
         "key Down\nkey Enter\nsnap said\nkey Enter\nkey Esc\n", 0, "Not enough memory!"},
        {"a module of 16 MiB of samples, songintro plays it", "songintro",
         [](const fs::path& d) {
             WriteSoundConfig(d);
             WriteModule(d / kModuleName, kModuleCap);
         },
         "key Esc\nwait 1000\nkey Space\n", 0, "greetings", "", "", "exit"},
        {"a module of 16 MiB and a byte, songintro refuses", "songintro",
         [](const fs::path& d) {
             WriteSoundConfig(d);
             WriteModule(d / kModuleName, kModuleCap + 1);
         },
         "key Esc\n", 1, "Not enough system memory.", "", "", "exit"},
    };
}

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultFiles;
    char pattern[] = "/tmp/hostile_bench_XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path scratch = pattern;
    for (const Case& c : Cases(files)) Run(c, scratch);
    fs::remove_all(scratch);
    return 0;
}
