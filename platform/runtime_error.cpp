// The runtime's report of a failure it cannot go on from. A file of its own, apart from
// the program's start: code that reports runtime errors without starting a frontend (the
// batch renderer playing a program's pictures) links without the frontends.
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/program.h"

namespace pc {

void runtime_error(int code) {
    print("Runtime error %u at 0000:0000.\r\n", static_cast<unsigned>(code));
    dos_exit(code);
}

}  // namespace pc
