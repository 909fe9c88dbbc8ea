/*
 * Gets the start times of a module's rows in two independent ways that share one result type, so
 * they can be compared. One path captures openmpt123's terminal output and picks orders, rows and
 * times out of it with regular expressions. The other writes the converted module to a temporary
 * file, loads it and adds up tick lengths while stepping the player. On failure ok stays false.
 */
#include "row_onsets.h"

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <set>
#include <utility>

#include "dsmf_writer.h"
#include "platform/dsik/mixer.h"
#include "platform/dsik/player.h"
#include "platform/dsik/sample_memory.h"
#include "songintro/load.h"

namespace songintro_bench {

namespace {

namespace fs = std::filesystem;

constexpr int kPeerRate = 192000;
constexpr double kPeerBlockSeconds = 1024.0 / kPeerRate;
constexpr double kSecondsPerTickBeat = 2.5;  // a tick lasts 2.5 / tempo seconds
constexpr int kMixRate = 44100;

// Everything openmpt123 writes to its terminal while it renders `module` (it shows its
// progress only on a terminal); empty when it could not be started.
std::string RenderOnTerminal(const fs::path& module) {
    int master = -1;
    std::fflush(stdout);
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return {};
    if (pid == 0) {
        const std::string rate = std::to_string(kPeerRate);
        execlp("openmpt123", "openmpt123", "--render", "--force", "--subsong", "0", "--progress",
               "--update", "1", "--no-meters", "--terminal-width", "200", "--samplerate",
               rate.c_str(), "--channels", "1", "--no-float", module.c_str(),
               static_cast<char*>(nullptr));
        // Reached only when execlp fails; the nonzero status makes the parent return an empty
        // string.
        _exit(127);
    }
    std::string out;
    char buffer[4096];
    // Drained before waitpid, since a child blocked on a full terminal buffer would never exit.
    // The loop ends on 0 or on an error, which is how Linux reports that the child's side has
    // closed.
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

double Seconds(const std::string& minutes, const std::string& seconds) {
    return std::stoi(minutes) * 60 + std::stod(seconds);
}

}  // namespace

Playing PeerRows(const fs::path& module) {
    Playing out;
    const std::string text = RenderOnTerminal(module);
    fs::remove(module.string() + ".wav");
    if (text.empty()) {
        out.why = "openmpt123 did not render it";
        return out;
    }
    static const std::regex duration(R"(Duration\.*: (\d+):(\d+\.\d+))");
    static const std::regex position(
        R"(Ord:*(\d+)/:*\d+\|Pat:*\d+\|Row:*(\d+) .*? (\d+):(\d+\.\d+)/)");
    std::smatch m;
    // Without a duration, seconds stays 0, the trimming loop below drops every row and ok ends
    // false. A shown "2:03.5" gives 123.5.
    if (std::regex_search(text, m, duration)) out.seconds = Seconds(m[1], m[2]);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), position);
         it != std::sregex_iterator(); ++it) {
        const int order = std::stoi((*it)[1]), row = std::stoi((*it)[2]);
        // Several updates in a row can show the same position; only the first showing gives the
        // onset.
        if (!out.rows.empty() && out.rows.back().order == order && out.rows.back().row == row)
            continue;
        const double shown = Seconds((*it)[3], (*it)[4]);
        out.rows.push_back({order, row, std::max(0.0, shown - kPeerBlockSeconds / 2)});
    }
    // What it shows at the very end is where the song would go on: not a row it played.
    while (!out.rows.empty() && out.rows.back().seconds >= out.seconds - kPeerBlockSeconds)
        out.rows.pop_back();
    if (!out.rows.empty()) out.rows.front().seconds = 0;
    out.ok = out.seconds > 0 && !out.rows.empty();
    if (!out.ok) out.why = "openmpt123 showed no positions";
    return out;
}

Playing OurRows(const modmaker::Conversion& conversion) {
    Playing out;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!modmaker::write_dsmf(conversion.module, &bytes, &error)) {
        out.why = error;
        return out;
    }
    const fs::path folder = fs::temp_directory_path() / ("timing-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "TIMING.DSM";
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) {
            out.why = "cannot write " + file.string();
            return out;
        }
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    pc::dsik::use_main_memory();
    const fs::path before = fs::current_path();
    // The loader gets a bare file name, so the working directory, which is process-wide, is
    // switched for the load and restored before the folder is deleted.
    fs::current_path(folder);
    pc::dsik::DSM* module = songintro::DSMLoad("TIMING.DSM", 0);
    fs::current_path(before);
    fs::remove_all(folder);
    if (!module) {
        out.why = "the program's loader refused it";
        pc::dsik::close_sample_memory();
        return out;
    }
    pc::dsik::Mixer mixer;
    mixer.configure(kMixRate, true);
    mixer.setup(module->Song.NumChannels, module->Song.MasterVolume);
    pc::dsik::Music music;
    pc::dsik::music_start(music, module, mixer);
    std::set<std::pair<int, int>> played;
    double now = 0;
    for (;;) {
        if (music.tick == 0) {
            // Keyed by the converted module's order and row, not the original's. The break comes
            // before the tick, so the length excludes the repeated row's time.
            if (!played.insert({music.order, music.row}).second) break;
            const auto& origins = conversion.rows[size_t(music.order)];
            // Rows past the end of the list take its last origin: with 64 entries, row 70 uses
            // index 63. The list must not be empty, or the index would be -1.
            const modmaker::RowOrigin origin =
                origins[size_t(std::min<int>(music.row, int(origins.size()) - 1))];
            // A pattern delay's further rows are the row they delay.
            if (out.rows.empty() || out.rows.back().order != origin.order ||
                out.rows.back().row != origin.row)
                out.rows.push_back({origin.order, origin.row, now});
        }
        pc::dsik::music_tick(music);
        // Read after music_tick, so a tempo changed there already sets this tick's length: 0.02 s
        // at tempo 125. The floor of 1 prevents division by zero.
        now += kSecondsPerTickBeat / std::max(music.tempo, 1);
    }
    pc::dsik::music_stop(music);
    songintro::DSMFree(module);
    pc::dsik::close_sample_memory();
    out.seconds = now;
    out.ok = true;
    return out;
}

}  // namespace songintro_bench
