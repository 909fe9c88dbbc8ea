#include "platform/program.h"

#include <cstdio>
#include <cstdlib>

#include "platform/frontend/frontend.h"
#include "platform/machine.h"

namespace pc {

void run_program(const char* name, int argc, char** argv, ProgramMain program) {
    std::unique_ptr<Frontend> frontend = choose_frontend(name);
    if (!frontend) std::exit(1);
    Machine& m = machine();
    m.start(name, std::move(frontend));
    m.exit(program(argc, argv));
}

}  // namespace pc
