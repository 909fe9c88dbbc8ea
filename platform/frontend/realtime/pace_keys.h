// The two keys the real-time frontends keep for themselves to change the pace of paced
// output (the direct ANSI player's) while a file plays: Alt+PgUp one modem speed faster,
// Alt+PgDn one slower, through 300 to 115200 baud and no pacing. Programs never see them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

class MachineView;

// When `word` (a BIOS key word as a press gives it) is a pace key, changes the machine's
// pace and returns the notice to show ("9600 baud"); otherwise nothing, and the word is
// the program's.
std::optional<std::string> take_pace_key(MachineView& m, uint16_t word);

}  // namespace pc
