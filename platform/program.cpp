#include "platform/program.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/frontend/frontend.h"
#include "platform/machine/machine.h"

namespace pc {

namespace {

// The PC itself could not start (as a command wrapper reports its own failure): kept apart
// from every status the programs give.
constexpr int kStatusNoFrontend = 125;

}  // namespace

void run_program(const char* name, int argc, char** argv, ProgramMain program) {
    std::unique_ptr<Frontend> frontend = choose_frontend(name);
    if (!frontend) std::exit(kStatusNoFrontend);
    Machine& m = machine();
    m.start(name, std::move(frontend));
    m.exit(program(argc, argv));
}

void runtime_error(int code) {
    print("Runtime error %u at 0000:0000.\r\n", static_cast<unsigned>(code));
    dos_exit(code);
}

}  // namespace pc
