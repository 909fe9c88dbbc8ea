/*
 * Turns a host command line into a running DOS program. Both entry points read the settings and
 * load the drives first, because operands are then translated through those drives. A bad option
 * or operand ends the process with a line on standard error before any frontend is chosen. What
 * passes goes to start(), which brings up the machine, runs the program and hands its return value
 * to the machine's exit, so control does not come back to the caller.
 */
#include "platform/program.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dos/folder.h"
#include "platform/dos/host.h"
#include "platform/frontend/frontend.h"
#include "platform/machine/machine.h"
#include "platform/machine/quoted_name.h"
#include "platform/machine/settings.h"

namespace pc {

namespace {

[[noreturn]] void refuse(const Command& command, const char* operand, const char* why) {
    std::fprintf(stderr, "%s: %s: %s\n", command.name, quoted_name(operand).c_str(), why);
    std::exit(kStatusUsage);
}

// The operand's folder, links resolved, and its last part as given: a file is named by
// the folder it was named in, even when it is a link to a file elsewhere.
bool split_operand(const char* operand, std::string* folder, std::string* leaf) {
    std::string path = operand;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // A bare "a.rip" gets the parent ".", while "/a.rip" leaves an empty parent that has to become
    // "/". Trailing slashes are already gone, so "pics/" yields the leaf "pics", not an empty one.
    const size_t slash = path.rfind('/');
    std::string parent = slash == std::string::npos ? "." : path.substr(0, slash);
    if (parent.empty()) parent = "/";
    *leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    char real[PATH_MAX];
    if (!realpath(parent.c_str(), real)) return false;
    *folder = real;
    return true;
}

[[noreturn]] void start(const char* name, const Settings& settings, int argc, char** argv,
                        ProgramMain program) {
    // The frontend is settled before the machine is touched, so a failed choice can end the
    // process with nothing started.
    std::unique_ptr<Frontend> frontend = choose_frontend(name, settings);
    if (!frontend) std::exit(kStatusNoFrontend);
    Machine& m = machine();
    m.start(name, std::move(frontend), settings);
    m.exit(program(argc, argv));
}

[[noreturn]] void run_on_operand(const Command& command, const Settings& settings,
                                 const char* operand, char* program_name, ProgramMain program) {
    std::string folder, leaf;
    struct stat st;
    // An empty operand is refused before any system call sets errno, so this preset supplies the
    // reason printed for it.
    errno = ENOENT;
    if (!*operand || !split_operand(operand, &folder, &leaf) ||
        stat(dos_host::join_host(folder, leaf).c_str(), &st) != 0)
        refuse(command, operand, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) {
        char real[PATH_MAX];
        // A folder is resolved whole, links included, unlike a file, whose last part stays as it
        // was given.
        if (!realpath(operand, real)) refuse(command, operand, std::strerror(errno));
        dos_host::start_in_folder(real);
        char* args[] = {program_name, nullptr};
        start(command.name, settings, 1, args, program);
    }
    if (!S_ISREG(st.st_mode)) refuse(command, operand, "not a file or a folder");
    std::string dos_folder;
    // The call serves as a test that some drive holds the folder; the path it writes is not read
    // afterwards.
    if (!dos_host::dos_path_of(folder, &dos_folder))
        refuse(command, operand, "on none of the PC's drives (ARTPACK_DRIVES)");
    dos_host::start_in_folder(folder);
    // args points into this string's own buffer. That is sound because start() never returns, so
    // the string outlives the program's use of it.
    std::string name = dos_host::dos_name_in(folder, leaf);
    char* args[] = {program_name, name.data(), nullptr};
    start(command.name, settings, 2, args, program);
}

}  // namespace

void run_program(const char* name, int argc, char** argv, ProgramMain program) {
    const Settings settings = settings_from_environment();
    dos_host::load_drives(settings.drives);
    start(name, settings, argc, argv, program);
}

void run_program(const Command& command, Operands operands, int argc, char** argv,
                 ProgramMain program) {
    const char* operand = nullptr;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Only the first "--" is swallowed: after it "-x.rip" is an operand, and so is another
        // "--". A lone "-" is an operand at any place.
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
        } else if (options && arg[0] == '-' && arg[1] != '\0') {
            if (is_help_or_version(arg)) std::exit(answer_option(command, arg));
            std::exit(usage_error(command, ("unknown option " + quoted_name(arg)).c_str()));
        } else if (operands == Operands::kNone || operand) {
            std::exit(usage_error(command, ("unexpected argument " + quoted_name(arg)).c_str()));
        } else {
            operand = arg;
        }
    }
    const Settings settings = settings_from_environment();
    dos_host::load_drives(settings.drives);
    // This call does not return, so the lines below serve only a start without an operand. The
    // test is on the pointer: an empty argument still counts as an operand and is refused there.
    if (operand) run_on_operand(command, settings, operand, argv[0], program);
    char* args[] = {argv[0], nullptr};
    start(command.name, settings, 1, args, program);
}

}  // namespace pc
