// The command line that every command of the pack shares: --help and --version (the pack's
// version) answer on standard output with status 0; anything a command does not take gets
// a usage line on standard error and status 2.
#pragma once

namespace pc {

constexpr int kStatusUsage = 2;

// What a command says of itself.
struct Command {
    const char* name;   // "artview"
    const char* usage;  // its usage line after the name, "[FOLDER | FILE]"; null when
                        // `help` begins with usage lines of its own
    const char* help;   // what it does, where it reads and writes, its exit statuses
    bool on_the_pc;     // a program run on the PC: --help adds the PC's settings and statuses
};

// True for the arguments answered by answer_option: --help, -h and --version.
bool is_help_or_version(const char* arg);
// Prints the help or the version line that `arg` asks for on standard output; returns 0, or
// 1 when standard output cannot be written.
int answer_option(const Command& command, const char* arg);

// "NAME: WHY", the usage line and where to read more, on standard error; returns
// kStatusUsage.
int usage_error(const Command& command, const char* why);

}  // namespace pc
