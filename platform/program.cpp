#include "platform/program.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/host.h"
#include "platform/frontend/frontend.h"
#include "platform/machine/machine.h"
#include "platform/machine/quoted_name.h"

namespace pc {

namespace {

// The PC itself could not start (as a command wrapper reports its own failure): kept apart
// from every status the programs give.
constexpr int kStatusNoFrontend = 125;
constexpr int kStatusNoFolder = 2;

}  // namespace

void run_program(const char* name, int argc, char** argv, ProgramMain program) {
    std::unique_ptr<Frontend> frontend = choose_frontend(name);
    if (!frontend) std::exit(kStatusNoFrontend);
    Machine& m = machine();
    m.start(name, std::move(frontend));
    m.exit(program(argc, argv));
}

void run_program_in(const char* name, const char* folder, int argc, char** argv,
                    ProgramMain program) {
    char real[PATH_MAX];
    struct stat st;
    if (!realpath(folder, real) || stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "%s: %s: %s\n", name, quoted_name(folder).c_str(),
                     errno ? std::strerror(errno) : "not a folder");
        std::exit(kStatusNoFolder);
    }
    dos_host::start_in_folder(real);
    run_program(name, argc, argv, program);
}

}  // namespace pc
