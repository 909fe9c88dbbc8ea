// How fast the sound kit plays a module: seconds of music per CPU second, the whole way
// from the player's ticks through the mixer and the card's stream to the machine's 16-bit
// stereo output at 44100 Hz (the Sound Blaster 16 at 44100 Hz). Side by side in the same
// run, the peer player `openmpt123 --render` on the same songs as MOD files, at the same
// rate and channel count; it renders each song once to its end, and ours plays as long.
//
//   songintro_bench [MODMAKER]
//
// The songs: a synthetic 4-channel song written both ways, and the MOD files of the
// shared corpus converted by MODMAKER (the modmaker tool) when it is given and the
// corpus is there. Copies go to a temporary folder, since openmpt123 writes its WAV
// beside its input.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dsik/sound.h"
#include "platform/machine/audio.h"
#include "platform/machine/machine.h"
#include "songintro/load.h"
#include "synthetic_song.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr unsigned kStepMs = 10;  // the poll's pace, as the timer would call it
constexpr int kWavHeaderBytes = 44;
constexpr int kBytesPerFrame = 4;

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

// Runs a command to its end; its exit status, or -1.
int Run(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Figure {
    double music_seconds = 0, cpu_seconds = 0;
    double speed() const { return cpu_seconds > 0 ? music_seconds / cpu_seconds : 0; }
};

// The peer renders the MOD file once, to its end.
Figure Peer(const fs::path& mod) {
    const double before = ChildCpuSeconds();
    if (Run({"openmpt123", "--quiet", "--render", "--samplerate", std::to_string(kRate), "--channels",
             "2", "--output-type", "wav", mod.string()}) != 0)
        return {};
    Figure f;
    f.cpu_seconds = ChildCpuSeconds() - before;
    const fs::path wav = mod.string() + ".wav";
    if (fs::exists(wav))
        f.music_seconds = double(fs::file_size(wav) - kWavHeaderBytes) / kBytesPerFrame / kRate;
    return f;
}

// Ours plays the module file for `seconds` of music.
Figure Ours(const std::string& module_name, double seconds) {
    const pc::dsik::DSMCard card{.CardID = pc::dsik::kCardSoundBlaster16, .Flags = 0, .IOAddr = 0x220,
                                 .IRQNum = 7, .DRQNum = 1, .MixRate = kRate};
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

void Report(const std::string& name, const Figure& ours, const Figure& peer) {
    std::printf("%-18s %8.1f s %12.0f x %12.0f x %8.1f\n", name.c_str(), peer.music_seconds, ours.speed(),
                peer.speed(), peer.speed() > 0 ? ours.speed() / peer.speed() : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path work = fs::temp_directory_path() / ("songintro-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    fs::current_path(work);
    std::printf("music seconds per CPU second, 44100 Hz stereo\n");
    std::printf("%-18s %10s %14s %14s %8s\n", "song", "length", "songintro", "openmpt123", "ratio");

    WriteFile(work / "SYNTH.MOD", songintro_bench::SyntheticMod());
    WriteFile(work / "SYNTH.DSM", songintro_bench::SyntheticModule());
    const Figure synthetic_peer = Peer(work / "SYNTH.MOD");
    Report("synthetic", Ours("SYNTH.DSM", synthetic_peer.music_seconds > 0 ? synthetic_peer.music_seconds : 120),
           synthetic_peer);

    const fs::path corpus = fs::path(CORPUS_DIR) / "modules";
    if (argc < 2 || !fs::is_directory(corpus)) {
        std::printf("(corpus MOD files: %s)\n", argc < 2 ? "no modmaker given" : "no corpus beside the checkout");
    } else {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(corpus)) {
            std::string ext = entry.path().extension().string();
            for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (ext != ".mod") continue;
            const fs::path copy = work / entry.path().filename();
            fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
            const std::string module = "CORPUS" + std::to_string(++n) + ".DSM";
            if (Run({argv[1], "mod", copy.string(), (work / module).string()}) != 0) {
                std::printf("%-18s not converted\n", entry.path().filename().string().c_str());
                continue;
            }
            const Figure peer = Peer(copy);
            Report(entry.path().filename().string(), Ours(module, peer.music_seconds > 0 ? peer.music_seconds : 60),
                   peer);
        }
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(work);
    return 0;
}
