#include "platform/command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pc {

namespace {

// The version of the pack, which each of its commands reports.
constexpr const char* kPackVersion = ARTPACK_VERSION;

// What every program run on the PC shares: its options, the PC's settings and the PC's own
// exit statuses.
constexpr const char* kPcSettings =
    "Options:\n"
    "  --help     this text\n"
    "  --version  the program's name and the pack's version\n"
    "\n"
    "Settings, read by the PC the program runs on:\n"
    "  ARTPACK_FRONTEND  auto (the default: a window when a display is there, else the\n"
    "                    terminal), window, terminal or headless\n"
    "  ARTPACK_DRIVES    the DOS drives as host folders, C=/,D=/mnt/usb; default C=/\n"
    "  ARTPACK_BAUD      the pace of artview's player as a modem link's speed, 300 to\n"
    "                    115200, or off for no pacing; default about 50000\n"
    "  ARTPACK_KEYS      headless: the key script to play\n"
    "  ARTPACK_SNAP_DIR  headless: where snapshots go (default: the current folder)\n"
    "  ARTPACK_WAV       headless: all sound output into this WAV file\n"
    "\n"
    "Exit statuses of the PC itself:\n"
    "  2    a usage error, or a folder or file on the command line that cannot be used\n"
    "  124  headless: the key script ran out while the program waited for a key\n"
    "  125  the frontend asked for cannot be had\n";

// 0 once standard output holds what was printed; a write that failed (a full disk, a
// closed pipe) is said and gives status 1.
int flushed(const Command& command) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "%s: standard output: %s\n", command.name, std::strerror(errno));
    return 1;
}

void print_usage(const Command& command, FILE* out) {
    std::fprintf(out, "usage: %s%s%s\n", command.name, *command.usage ? " " : "", command.usage);
}

}  // namespace

bool is_help_or_version(const char* arg) {
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 ||
           std::strcmp(arg, "--version") == 0;
}

int answer_option(const Command& command, const char* arg) {
    if (std::strcmp(arg, "--version") == 0) {
        std::printf("%s (the KOLT art pack) %s\n", command.name, kPackVersion);
        return flushed(command);
    }
    if (command.usage) {
        print_usage(command, stdout);
        std::fputc('\n', stdout);
    }
    std::fputs(command.help, stdout);
    if (command.on_the_pc) {
        std::fputc('\n', stdout);
        std::fputs(kPcSettings, stdout);
    }
    std::printf("\nThe manual page %s(1) tells more.\n", command.name);
    return flushed(command);
}

int usage_error(const Command& command, const char* why) {
    std::fprintf(stderr, "%s: %s\n", command.name, why);
    if (command.usage) print_usage(command, stderr);
    std::fprintf(stderr, "(%s --help tells more)\n", command.name);
    return kStatusUsage;
}

}  // namespace pc
