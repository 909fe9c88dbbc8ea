// Hostile sizes met by the programs from the outside, headless: a record asking for 32767 x
// 32767 cells, a module at the loader's 16 MiB cap and one byte past it, key scripts of
// 10 MB, a folder of 20,000 art files. What each costs is measured by bench/hostile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kScriptBytes = 10 << 20;
constexpr uint32_t kModuleCap = 16u << 20;
constexpr int kFolderFiles = 20000;
// The module file's host name: the program's code page 437 name in UTF-8.
constexpr const char* kModuleName =
    "d\xC3\x86\xE2\x94\xBC\xC3\x86.\xE2\x96\xA0"
    "1\xE2\x96\xA0";

std::string U16(uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v)) + U16(static_cast<uint16_t>(v >> 16));
}

// The end-of-file mark and an ANSI record of `columns` x `lines`.
std::string AnsiRecord(uint16_t columns, uint16_t lines, const std::string& title) {
    std::string r(128, '\0');
    r.replace(0, 7, "SAUCE00");
    r.replace(7, title.size(), title);
    r[94] = 1;
    r[95] = 1;
    r.replace(96, 2, U16(columns));
    r.replace(98, 2, U16(lines));
    return "\x1a" + r;
}

// A module of one instrument whose sample of `sample_bytes` zero bytes is a hole in the file,
// and SOUND.CFG for a Sound Blaster at 220h.
void WriteModule(const fs::path& dir, uint32_t sample_bytes) {
    std::string inst(64, '\0');
    inst.replace(0, 10, "SAMPLE.WAV");
    inst[15] = 64;
    inst.replace(16, 4, U32(sample_bytes));
    inst.replace(32, 2, U16(8363));
    const uint32_t inst_size = 64 + sample_bytes, form_size = 4 + 8 + inst_size;
    {
        std::ofstream out(dir / kModuleName, std::ios::binary);
        out << "RIFF" << U32(form_size) << "DSMF"
            << "INST" << U32(inst_size) << inst;
    }
    fs::resize_file(dir / kModuleName, 8 + static_cast<uint64_t>(form_size));
    std::ofstream(dir / "SOUND.CFG", std::ios::binary)
        << std::string{1, 0} << U16(0x220) << std::string{7, 1} << U16(22050);
}

std::string Repeated(const std::string& first, const std::string& line) {
    std::string script = first;
    while (script.size() < kScriptBytes) script += line;
    return script;
}

struct Case {
    const char* name;
    const char* program;
    std::function<void(const fs::path&)> build;
    std::function<std::string()> keys;
    int status;
    const char* snap;  // the snapshot that shows `text`
    const char* text;
};

const Case kCases[] = {
    {"a record asking for 32767 x 32767 cells is refused", "artview",
     [](const fs::path& d) {
         std::ofstream(d / "HUGE.ANS", std::ios::binary)
             << "art\r\n" + AnsiRecord(32767, 32767, "huge");
     },
     [] { return std::string("key Down\nkey Enter\nsnap said\nkey Enter\nkey Esc\n"); }, 0, "said",
     "Not enough memory!"},
    {"a module of 16 MiB of samples plays", "songintro",
     [](const fs::path& d) { WriteModule(d, kModuleCap); },
     [] { return std::string("key Esc\nwait 1000\nkey Space\n"); }, 0, "exit", "released on"},
    {"a module of 16 MiB and a byte is refused", "songintro",
     [](const fs::path& d) { WriteModule(d, kModuleCap + 1); },
     [] { return std::string("key Esc\n"); }, 1, "exit", "Not enough system memory."},
    {"a 10 MB key script of key lines is read", "artview", [](const fs::path&) {},
     [] { return Repeated("snap said\nkey Esc\n", "key Down\n"); }, 0, "said", "Drive/Directory"},
    {"a 10 MB key script of one typed line is read", "artview", [](const fs::path&) {},
     [] { return "snap said\nkey Esc\ntype " + std::string(kScriptBytes, 'a') + "\n"; }, 0, "said",
     "Drive/Directory"},
    {"a folder of 20,000 art files lists 512 and says so", "artview",
     [](const fs::path& d) {
         for (int i = 0; i < kFolderFiles; ++i) {
             std::string name = std::to_string(i);
             name = "A" + std::string(5 - name.size(), '0') + name + ".ANS";
             std::ofstream(d / name, std::ios::binary)
                 << "art" + AnsiRecord(80, 25, "piece " + std::to_string(i));
         }
     },
     [] { return std::string("snap said\nkey Enter\nkey Esc\n"); }, 0, "said",
     "Only 512 entries are listed!"},
};

TEST(HostileSizes, EachIsRefusedWithTheProgramsMessageOrHandled) {
    const fs::path top = fs::temp_directory_path() / ("hostile-run-" + std::to_string(::getpid()));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = top / "case";
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.build(dir);
        const auto r = test_support::run_program({.program = test_support::pack_program(c.program),
                                                  .dir = dir,
                                                  .keys = c.keys(),
                                                  .snaps = top / "snaps",
                                                  .timeout_seconds = 60});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.signal, 0);
        const std::string shown =
            test_support::read_file(top / "snaps" / (std::string(c.snap) + ".txt"));
        EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
        fs::remove_all(top / "snaps");
    }
    fs::remove_all(top);
}

}  // namespace
