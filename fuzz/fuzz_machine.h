// The PC for the fuzz harnesses: a machine on virtual time whose frontend shows nothing,
// answers a key wait with the next key a harness queued, then with its idle keys in turn
// (Enter unless the harness sets others), and turns the end of a program (dos_exit, a runtime
// error) into a ProgramEnded exception, so one input's ending does not end the run. Files
// a harness needs live in a temporary folder, the machine's drive C: and its current
// folder, removed when the run ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/frontend/unattended/unattended.h"

namespace fuzz {

using ProgramEnded = pc::ProgramEnded;

// Starts the machine when it has no frontend (first use, or after a program ended); on
// first use makes the temporary folder.
void StartMachine();

// The keys the next waits get, in order, before the idle keys; replaces any left over.
void QueueKeys(const std::vector<uint16_t>& keys);
// The keys a wait gets, in turn, once the queue is empty (not empty).
void SetIdleKeys(const std::vector<uint16_t>& keys);

// Writes `bytes` to file `name` of the temporary folder.
void WriteFile(const std::string& name, const uint8_t* bytes, size_t size);
// The bytes of file `name` of the temporary folder (none when it cannot be read).
std::vector<uint8_t> ReadFile(const std::string& name);

}  // namespace fuzz
