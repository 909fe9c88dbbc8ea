// A program's start on the PC: the machine is set up on the frontend ARTPACK_FRONTEND
// chooses, the program runs, and the process ends with the program's status.
#pragma once

#include "platform/command.h"

namespace pc {

using ProgramMain = int (*)(int argc, char** argv);

// Runs `program` as the DOS program `name`; never returns. The status is the one the
// program returns or passes to dos_exit; 255 after Ctrl+Break, 124 when a headless key
// script is used up while the program waits for a key, 125 when the frontend asked for
// cannot be had.
[[noreturn]] void run_program(const char* name, int argc, char** argv, ProgramMain program);

// What a program takes on the host's command line besides --help and --version.
enum class Operands {
    kNone,          // nothing
    kFolderOrFile,  // at most one host folder or file
};

// Runs `program` as started from the host's command line: --help and --version are
// answered (command.h), any other option and an operand the program does not take get a
// usage line and status 2. Without an operand the program starts in the working directory.
// A folder makes the DOS current drive and directory those of that folder, by the working
// directory's rule (the drive that holds it most closely); a file does the same with its
// folder, and the program gets the file's DOS name there as its one argument. A folder or
// file that is not there, a file on none of the drives, or anything else ends the run at
// once with a line on standard error and status 2.
[[noreturn]] void run_program(const Command& command, Operands operands, int argc, char** argv,
                              ProgramMain program);

// The runtime's report of a failure it cannot go on from: "Runtime error N at 0000:0000."
// and a line end at the cursor, then the program ends with exit status N.
[[noreturn]] void runtime_error(int code);

}  // namespace pc
