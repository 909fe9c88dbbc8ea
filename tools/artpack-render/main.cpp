// artpack-render: ANSI, binary-text and RIP files to PNG pictures, drawn by the pack's own
// viewers, many files a call spread over all cores.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "artview/art_formats.h"
#include "platform/command.h"
#include "platform/machine/quoted_name.h"
#include "platform/machine/temp_file.h"
#include "tools/artpack-render/batch_machine.h"
#include "tools/artpack-render/outputs.h"
#include "tools/artpack-render/render_file.h"
#include "tools/artpack-render/workers.h"

namespace {

// One status however many files fail: the count itself would not do, since an exit status keeps
// only eight bits and 256 failures would read as 0.
constexpr int kStatusFailed = 1;

constexpr const char* kHelp =
    "Renders text art and RIP files to PNG pictures as the pack's viewers draw them:\n"
    "ANSI, binary text, PCBoard, TundraDraw and plain text as the whole picture in VGA\n"
    "text, sized by the file's SAUCE record and never shorter than its art, in the\n"
    "record's letter spacing and font (8x16, 8x14, 8x8), iCE colours when the record or\n"
    "the art asks for them, stretched to 4:3 for a legacy aspect; XBin, ArtWorx and\n"
    "iCEDraw pictures in their own font and palette; TundraDraw in its exact colours;\n"
    "ANSI animations as the player leaves the screen; RIP as the 640x350 screen once the\n"
    "picture has played. The kind comes from the record, else from the name: .ans, .bin,\n"
    ".xb, .adf, .idf, .pcb, .tnd, .asc .nfo .diz .txt, .rip. Any other file is refused\n"
    "unless -t gives its kind.\n"
    "\n"
    "  -o OUT      one FILE: the picture is OUT (inside OUT when it is a folder or ends\n"
    "              in /); several: OUT is a folder, made when missing, and each picture\n"
    "              is OUT/NAME.png. Without -o each picture is FILE.png beside FILE.\n"
    "  -j WORKERS  processes to spread the files over (default: every core)\n"
    "  -t TYPE     draw every FILE as TYPE: ans, bin, xb, adf, idf, pcb, tnd, asc, rip\n"
    "  --help      this text\n"
    "  --version   the pack's version\n"
    "\n"
    "A file that fails gets one line on standard error and the others go on.\n"
    "\n"
    "Exit status: 0 when every file was rendered, 1 when any failed, 2 for a usage error.\n";

constexpr pc::Command kCommand{
    .name = "artpack-render",
    .usage = "[-o OUT] [-j WORKERS] [-t TYPE] FILE...",
    .help = kHelp,
    .on_the_pc = false,
};

// The kinds -t takes: "ans, bin, ... or rip".
std::string kinds() {
    // The separator goes before each tag: nothing before the first, " or " before the last, ", "
    // between. Three tags a, b and c give "a, b or c".
    std::string list;
    for (int i = 0; i < artview::kArtFormatCount; ++i)
        list += std::string(i == 0                             ? ""
                            : i + 1 < artview::kArtFormatCount ? ", "
                                                               : " or ") +
                artview::kArtFormats[i].tag;
    return list;
}

int usage(const char* why) {
    return pc::usage_error(kCommand, why);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int workers = artpack_render::available_cores();
    // Stays at this value without -t, and is then passed on to render_file for every file.
    int kind = artview::kKindNone;
    std::vector<std::string> inputs;
    // Cleared by "--", after which each argument is a file name, even one such as "-o" or
    // "--help".
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Answered as soon as it is met, so files and options after it aren't looked at, while a
        // mistake before it has already ended the run.
        if (options && pc::is_help_or_version(argv[i])) {
            return pc::answer_option(kCommand, argv[i]);
        } else if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "-o" || arg == "-j" || arg == "-t")) {
            if (i + 1 >= argc) return usage((arg + " needs a value").c_str());
            // The next argument is taken as it stands, even with a leading dash: "-o -x" names the
            // output "-x".
            const std::string value = argv[++i];
            if (arg == "-t") {
                kind = artview::ART_KindOfTag(value.c_str());
                if (kind == artview::kKindNone)
                    return usage(
                        ("unknown type " + pc::quoted_name(value) + " (" + kinds() + ")").c_str());
            } else if (arg == "-o") {
                // An empty `out` already means that no -o was given, so an empty value can't be
                // let through.
                if (value.empty()) return usage("-o needs a name");
                out = value;
            } else {
                char* end = nullptr;
                const long n = std::strtol(value.c_str(), &end, 10);
                // `*end` refuses trailing characters, as in "4x". The empty value needs its own
                // test because strtol leaves `end` on the terminator there. A number too large for
                // long comes back as the largest one and fails the upper limit, so the narrowing
                // below keeps the value.
                if (value.empty() || *end || n < 1 || n > 4096)
                    return usage("-j needs a number of workers from 1 to 4096");
                workers = static_cast<int>(n);
            }
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            return usage(("unknown option " + pc::quoted_name(arg)).c_str());
        } else {
            // A lone "-" lands here as a file name, since the option test above wants more than
            // one character.
            inputs.push_back(arg);
        }
    }
    if (inputs.empty()) return usage("no files given");

    std::vector<artpack_render::Job> jobs;
    std::string error;
    // Outputs are planned for the whole list before any picture is drawn, so a plan that can't be
    // made ends as a usage error. A problem with a single file is kept in its job instead.
    if (!artpack_render::plan_outputs(inputs, out, &jobs, &error)) return usage(error.c_str());
    // Comes after the last usage check, so a wrong command line never starts the machine.
    artpack_render::start_batch_machine();
    // The functions capture `jobs` and `kind` by reference and find a file by its index, so the
    // list must stay unchanged until run_in_workers returns.
    const artpack_render::WorkerJobs work{
        .count = jobs.size(),
        .work =
            [&](size_t i) {
                // An error found while planning is returned as this file's result without drawing,
                // so it counts as a failure like one from render_file and the other files still
                // get their turn.
                const artpack_render::Job& job = jobs[i];
                return job.error.empty() ? artpack_render::render_file(job.input, job.output, kind)
                                         : job.error;
            },
        .name = [&](size_t i) { return jobs[i].input; },
        // A worker killed in the middle of a picture leaves its temporary file.
        .abandon = [&](size_t i) { pc::remove_leftover_temps(jobs[i].output); },
    };
    const size_t failed = artpack_render::run_in_workers(work, workers);
    return failed > 0 ? kStatusFailed : 0;
}
