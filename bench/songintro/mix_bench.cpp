// How fast the sound kit plays a module: seconds of music per CPU second, the whole way
// from the player's ticks through the mixer and the card's stream to the machine's 16-bit
// stereo output at 44100 Hz (the Sound Blaster 16 at 44100 Hz). Side by side in the same
// run, the peer player `openmpt123 --render` on the same songs as MOD files, at the same
// rate and channel count; it renders each song once to its end, and ours plays as long.
//
//   songintro_bench [MODMAKER]     (default: the modmaker of the same build)
//
// The songs: a synthetic 4-channel song written both ways, our own song from the pack
// (ours alone: it has no MOD form), and the MOD files of the shared corpus converted by
// MODMAKER (the modmaker tool) when it is given and the corpus is there. Copies go to a temporary
// folder, since openmpt123 writes its WAV beside its input.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_lines.h"
#include "platform/dsik/sound.h"
#include "platform/machine/audio.h"
#include "platform/machine/machine.h"
#include "songintro/load.h"
#include "synthetic_song.h"
#include "tests/support/launch/launch.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr unsigned kStepMs = 10;  // the poll's pace, as the timer would call it
constexpr int kPeerTaps = 8;      // openmpt123's own interpolation
constexpr int kLinearTaps = 2;    // ours
constexpr double kOwnSongSeconds = 120;
// The pack's module file: its code page 437 name as the host's UTF-8 one.
constexpr const char* kSongFile =
    "d\xC3\x86\xE2\x94\xBC\xC3\x86.\xE2\x96\xA0"
    "1\xE2\x96\xA0";

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a command to its end, its output dropped when `quiet`; its exit status, or -1.
int Run(const std::vector<std::string>& args, bool quiet = false) {
    return launch::run({.argv = args, .inherit_output = !quiet}).status;
}

struct Figure {
    double music_seconds = 0, cpu_seconds = 0;
    double speed() const { return cpu_seconds > 0 ? music_seconds / cpu_seconds : 0; }
};

// The music in a WAV file, by its format and data chunks.
double WavSeconds(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    uint32_t rate = 0, block = 0;
    for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4)) {
        const std::string id = bytes.substr(at, 4);
        if (id == "fmt " && at + 16 <= bytes.size()) {
            rate = u32(at + 12);
            block = u32(at + 20) & 0xFFFF;
        } else if (id == "data" && rate > 0 && block > 0) {
            return double(u32(at + 4)) / block / rate;
        }
    }
    return 0;
}

// The peer renders the MOD file once, to its end, as 16-bit stereo like ours; with its
// own interpolation (8 taps) or with ours (2 taps, linear).
Figure Peer(const fs::path& mod, int taps) {
    const double before = ChildCpuSeconds();
    if (Run({"openmpt123", "--quiet", "--render", "--samplerate", std::to_string(kRate),
             "--channels", "2", "--no-float", "--filter", std::to_string(taps), "--output-type",
             "wav", mod.string()}) != 0)
        return {};
    Figure f;
    f.cpu_seconds = ChildCpuSeconds() - before;
    const fs::path wav = mod.string() + ".wav";
    f.music_seconds = WavSeconds(wav);
    fs::remove(wav);
    return f;
}

// Ours plays the module file for `seconds` of music.
Figure Ours(const std::string& module_name, double seconds) {
    const pc::dsik::DSMCard card{.CardID = pc::dsik::kCardSoundBlaster16,
                                 .Flags = 0,
                                 .IOAddr = 0x220,
                                 .IRQNum = 7,
                                 .DRQNum = 1,
                                 .MixRate = kRate};
    if (pc::dsik::DSMInit(&card) != 0) return {};
    pc::dsik::DSM* module = songintro::DSMLoad(module_name.c_str(), 0);
    if (!module) {
        pc::dsik::DSMDone();
        return {};
    }
    pc::audio().seek(pc::machine().now() * kRate / 1'000'000'000);
    std::vector<int16_t> out(static_cast<size_t>(kRate) * kStepMs / 1000 * 2);
    const double before = CpuSeconds();
    pc::dsik::DSMSetupVoices(module->Song.NumChannels, module->Song.MasterVolume);
    pc::dsik::DSMSetMusicVolume(255);
    pc::dsik::DSMPlayMusic(module);
    const int steps = static_cast<int>(seconds * 1000 / kStepMs);
    for (int i = 0; i < steps; ++i) {
        pc::machine().delay_ms(kStepMs);
        pc::dsik::DSMPoll();
        pc::audio().render(out.data(), out.size() / 2);
    }
    pc::dsik::DSMStopMusic();
    Figure f{.music_seconds = steps * kStepMs / 1000.0, .cpu_seconds = CpuSeconds() - before};
    songintro::DSMFree(module);
    pc::dsik::DSMDone();
    return f;
}

void Report(const std::string& name, const fs::path& mod, const std::string& module) {
    const Figure peer = Peer(mod, kPeerTaps), linear = Peer(mod, kLinearTaps);
    const Figure ours = Ours(module, peer.music_seconds > 0 ? peer.music_seconds : 120);
    auto ratio = [&](const Figure& f) { return f.speed() > 0 ? ours.speed() / f.speed() : 0.0; };
    std::printf("%-18s %7.1f s %9.0f x %9.0f x %6.1f %9.0f x %6.1f\n", name.c_str(),
                ours.music_seconds, ours.speed(), peer.speed(), ratio(peer), linear.speed(),
                ratio(linear));
    const std::string row = "module rendering, " + name;
    const std::string peer_row = row + ": openmpt123 --render (music s a CPU s)";
    if (peer.speed() <= 0 || ours.speed() <= 0) {
        bench::print_skip(row, peer.speed() <= 0 ? "openmpt123 did not render it"
                                                 : "the sound kit did not play it");
        return;
    }
    bench::print_figure(peer_row, peer.speed(), "x real time");
    bench::print_figure(row + ": songintro's player (music s a CPU s)", ours.speed(), "x real time",
                        peer_row);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string modmaker = fs::absolute(argc > 1 ? argv[1] : MODMAKER).string();
    const fs::path work =
        fs::temp_directory_path() / ("songintro-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    fs::current_path(work);
    std::printf(
        "music seconds per CPU second, 44100 Hz 16-bit stereo; openmpt123 with 8 taps"
        " (its default) and 2 (linear, as ours)\n");
    std::printf("%-18s %9s %11s %11s %6s %11s %6s\n", "song", "length", "songintro", "openmpt 8",
                "ratio", "openmpt 2", "ratio");

    WriteFile(work / "SYNTH.MOD", songintro_bench::SyntheticMod());
    WriteFile(work / "SYNTH.DSM", songintro_bench::SyntheticModule());
    Report("synthetic", work / "SYNTH.MOD", "SYNTH.DSM");

    // Our own song has no MOD form for the peer: ours alone, for two minutes of it.
    const fs::path song = fs::path(PACK_DIR) / kSongFile;
    if (fs::exists(song)) {
        fs::copy_file(song, work / "SONG.DSM", fs::copy_options::overwrite_existing);
        const Figure ours = Ours("SONG.DSM", kOwnSongSeconds);
        std::printf("%-18s %7.1f s %9.0f x\n", "our song", ours.music_seconds, ours.speed());
        bench::print_figure("module rendering, our song: songintro's player (music s a CPU s)",
                            ours.speed(), "x real time");
    }

    const fs::path corpus = fs::path(CORPUS_DIR) / "modules";
    if (!fs::is_directory(corpus)) {
        std::printf("(corpus MOD files: no corpus beside the checkout)\n");
    } else {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(corpus)) {
            std::string ext = entry.path().extension().string();
            for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (ext != ".mod") continue;
            const fs::path copy = work / entry.path().filename();
            fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
            const std::string module = "CORPUS" + std::to_string(++n) + ".DSM";
            if (Run({modmaker, "mod", copy.string(), (work / module).string()}, true) != 0) {
                std::printf("%-18s not converted\n", entry.path().filename().string().c_str());
                continue;
            }
            Report(entry.path().filename().string(), copy, module);
        }
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(work);
    return 0;
}
