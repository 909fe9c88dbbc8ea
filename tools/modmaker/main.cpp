// modmaker: writes a module file of the pack's music format, either built from a song
// source (text patterns and synthesized instruments) or converted from a tracker module
// (MOD, S3M, XM, IT and the other formats libxmp reads).
//
//   modmaker song SOURCE.txt OUTPUT
//   modmaker mod MODULE OUTPUT
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dsmf_writer.h"
#include "losses.h"
#include "module_reader.h"
#include "platform/command.h"
#include "platform/machine/quoted_name.h"
#include "platform/machine/temp_file.h"
#include "song_source.h"
#include "timing.h"

namespace {

// Larger inputs are neither song sources nor modules the pack could play (its cards hold a
// few MiB of samples at most).
constexpr uintmax_t kMaxInputBytes = 16u << 20;
// Sample memory of the card with the least of it; a larger module plays on the others.
constexpr size_t kCardSampleBytes = 1u << 20;

// Printed on two paths: usage() sends it to standard error when the command line is wrong, and
// main hands it to pc::answer_option as the command's help. The exit statuses in its last line are
// promises kept by main, fail() and usage(), so they change together.
constexpr const char* kHelp =
    "usage: modmaker song SOURCE.txt OUTPUT\n"
    "       modmaker mod MODULE OUTPUT\n"
    "\n"
    "Writes a module file that songintro plays.\n"
    "\n"
    "  song  builds the module from a song source: text patterns and synthesized\n"
    "        instruments (data/songintro/song.txt is one, and describes the form).\n"
    "  mod   converts a tracker module: MOD in all its forms (2 to 16 channels,\n"
    "        15-sample modules too), S3M, XM, IT, MTM, 669, MED and the other formats\n"
    "        libxmp reads. Up to 16 channels and 100 instruments; an XM or IT instrument\n"
    "        brings the sample of its middle key, 16-bit samples become 8-bit. Pattern\n"
    "        loops and delays, jumps and effect memories are played out into the order\n"
    "        list, so the song plays as it was written; MOD files play at the Amiga's\n"
    "        pitch. What the format cannot carry (envelopes, new-note actions, filters,\n"
    "        panning slides, ...) is listed on standard error, one line each.\n"
    "\n"
    "songintro plays the module file named dÆ┼Æ.■1■ in its folder, for example:\n"
    "  modmaker mod tune.xm 'build/pack/dÆ┼Æ.■1■'\n"
    "\n"
    "Exit status: 0 written, 1 the input was refused (the reason on standard error), 2 usage.\n";

int usage() {
    std::fputs(kHelp, stderr);
    return 2;
}

// Gives back exit status 1, so main can report and leave in one statement. The path is whichever
// file the trouble lies with: the input for reading and conversion, the output for writing.
int fail(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "modmaker: %s: %s\n", pc::quoted_name(path).c_str(), why.c_str());
    return 1;
}

bool read_input(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted. errno is read at once,
    // before another library call can change it.
    if (::stat(path.c_str(), &info) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    // This comes before the open because opening a FIFO for reading would block until something
    // writes to it.
    if (!S_ISREG(info.st_mode)) {
        *error = "not a regular file";
        return false;
    }
    // A file of exactly 16 MiB (16777216 bytes) still passes; one byte more is refused.
    if (uintmax_t(info.st_size) > kMaxInputBytes) {
        *error = "larger than 16 MiB: not a file modmaker reads";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot be opened";
        return false;
    }
    // Stream buffer iterators copy the raw bytes and skip no whitespace, which formatted input
    // would. An empty file yields an empty vector and counts as success, leaving the verdict to
    // the readers.
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is tested again on what was really read, since the file may have grown after the
    // stat.
    if (in.bad() || bytes->size() > kMaxInputBytes) {
        *error = "cannot be read";
        return false;
    }
    return true;
}

// Goes to standard output, unlike the refusals and losses. `from` is empty or begins with a space,
// because the format string puts none before it.
void report(const std::string& from, const modmaker::Module& module, size_t file_bytes) {
    size_t sample_bytes = 0;
    for (const modmaker::Instrument& inst : module.instruments) sample_bytes += inst.data.size();
    std::printf(
        "%zu bytes%s: %d channels, %zu instruments (%zu sample bytes), %zu patterns, "
        "%zu orders, %.1f s before it repeats\n",
        file_bytes, from.c_str(), module.song.channels, module.instruments.size(), sample_bytes,
        module.patterns.size(), module.song.orders.size(), modmaker::seconds_before_repeat(module));
    // Only a remark: the file is already written and the exit status stays 0.
    if (sample_bytes > kCardSampleBytes)
        std::printf(
            "note: the samples do not fit the Gravis Ultrasound's 1 MiB; "
            "the other cards play it\n");
}

}  // namespace

int main(int argc, char** argv) {
    constexpr pc::Command kCommand{
        .name = "modmaker", .usage = nullptr, .help = kHelp, .on_the_pc = false};
    if (argc == 2 && pc::is_help_or_version(argv[1])) return pc::answer_option(kCommand, argv[1]);
    if (argc != 4) return usage();
    std::string mode = argv[1], input = argv[2], output = argv[3];
    // Checked before any file is touched, so a misspelled mode ends with status 2 and the usage
    // text, not with a complaint about the input.
    if (mode != "song" && mode != "mod") return usage();

    std::vector<uint8_t> bytes;
    std::string error;
    if (!read_input(input, &bytes, &error)) return fail(input, error);

    modmaker::Module module;
    std::string from;
    if (mode == "song") {
        std::string text(bytes.begin(), bytes.end());
        if (!modmaker::read_song_source(text, &module, &error)) return fail(input, error);
    } else {
        modmaker::Conversion conversion;
        modmaker::Losses losses;
        // A refused module prints its reason alone; whatever losses were gathered up to then are
        // not listed.
        if (!modmaker::convert_module(bytes, &conversion, &losses, &error))
            return fail(input, error);
        for (const std::string& line : losses.notes)
            std::fprintf(stderr, "modmaker: %s: %s\n", pc::quoted_name(input).c_str(),
                         line.c_str());
        // The map yields these sorted by name, while the notes above keep the order in which they
        // were recorded.
        for (const auto& [what, count] : losses.dropped)
            std::fprintf(stderr, "modmaker: %s: dropped %s (%d time%s)\n",
                         pc::quoted_name(input).c_str(), what.c_str(), count,
                         count == 1 ? "" : "s");
        // Only the module member is moved from, so conversion.format is still intact for the next
        // line.
        module = std::move(conversion.module);
        from = " from " + conversion.format;
    }

    std::vector<uint8_t> file;
    // The whole file is built in memory first, so a module the writer refuses leaves an existing
    // output untouched. The error names the input, since its content is what was refused.
    if (!modmaker::write_dsmf(module, &file, &error)) return fail(input, error);
    if (!pc::write_file_safely(output, file.data(), file.size()))
        return fail(output, "cannot be written");
    report(from, module, file.size());
    return 0;
}
