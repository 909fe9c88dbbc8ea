// The input/output error report: a file that exists but cannot be opened, read or closed
// ends the program with the DOS error code as its exit code.
#pragma once

namespace ripview {

// Leaves the graphics screen when it is on, writes "Runtime error N at 0000:0000." on the
// text screen and ends the program with exit code N.
[[noreturn]] void IoErrorExit(int error);

}  // namespace ripview
