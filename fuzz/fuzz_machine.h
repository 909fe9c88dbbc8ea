// The PC for the fuzz harnesses: a machine on virtual time whose frontend shows nothing,
// answers every key wait with Enter and turns the end of a program (dos_exit, a runtime
// error) into a ProgramEnded exception, so one input's ending does not end the run. Files
// a harness needs live in a temporary folder, the machine's drive C: and its current
// folder, removed when the run ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

struct ProgramEnded {
    int status = 0;
};

// Starts the machine when it has no frontend (first use, or after a program ended); on
// first use makes the temporary folder.
void StartMachine();

// Writes `bytes` to file `name` of the temporary folder.
void WriteFile(const std::string& name, const uint8_t* bytes, size_t size);

}  // namespace fuzz
