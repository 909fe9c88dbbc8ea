// A program's start on the PC: the machine is set up on the frontend ARTPACK_FRONTEND
// chooses, the program runs, and the process ends with the program's status.
#pragma once

namespace pc {

using ProgramMain = int (*)(int argc, char** argv);

// Runs `program` as the DOS program `name`; never returns. The status is the one the
// program returns or passes to dos_exit; 255 after Ctrl+Break, 124 when a headless key
// script is used up while the program waits for a key, 125 when the frontend asked for
// cannot be had.
[[noreturn]] void run_program(const char* name, int argc, char** argv, ProgramMain program);
// The same, with the DOS current drive and directory taken from the host folder `folder`
// by the working directory's rule (the drive that holds it most closely) instead of the
// working directory, for a program started on a folder. A folder that is not there ends
// the run at once with a line on standard error and status 2.
[[noreturn]] void run_program_in(const char* name, const char* folder, int argc, char** argv,
                                 ProgramMain program);

// The runtime's report of a failure it cannot go on from: "Runtime error N at 0000:0000."
// and a line end at the cursor, then the program ends with exit status N.
[[noreturn]] void runtime_error(int code);

}  // namespace pc
