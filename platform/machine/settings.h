// The PC's settings: the host's environment (ARTPACK_*) read once, when a program starts,
// into a value that is handed down to the machine, the frontend and the DOS drives. A
// runner that starts the machine itself (a tool, a test, a fuzz harness) makes its own.
#pragma once

#include <string>

#include "platform/machine/output_pace.h"

namespace pc {

struct Settings {
    std::string frontend = "auto";              // ARTPACK_FRONTEND
    std::string drives;                         // ARTPACK_DRIVES, "C=/,D=/mnt/usb"; "": C=/
    unsigned output_pace = kDefaultOutputPace;  // ARTPACK_BAUD, in characters a second
    std::string keys;                           // ARTPACK_KEYS: headless, the key script
    std::string snap_dir;                       // ARTPACK_SNAP_DIR: headless, the snapshots
    std::string wav;                            // ARTPACK_WAV: headless, the sound file
};

// The settings of the environment. A pace that is none is named on standard error and
// the default taken.
Settings settings_from_environment();

}  // namespace pc
