// Snapshots of the screen for headless runs: NAME.png always; in text mode also NAME.bin
// (the 4000-byte text buffer) and NAME.txt (25 UTF-8 lines).
#pragma once

#include <string>

#include "platform/machine/machine_view.h"

namespace pc {

// Writes the snapshot files `dir`/`name`.*; false (with a line on standard error) when
// one cannot be written. `waiting`: the program waits for a key (it polls otherwise).
bool write_snapshot(MachineView& m, const std::string& dir, const std::string& name, bool waiting);

}  // namespace pc
