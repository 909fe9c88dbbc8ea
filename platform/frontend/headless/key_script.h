// The headless key script, a regular file of at most 64 MiB: one command a line, '#'
// starts a comment.
//   key NAME [xN]   Enter Esc Backspace Tab Space Up Down Left Right Home End PgUp PgDn
//                   Ins Del F1..F12 (with Shift+, Ctrl+, Alt+ in front if wanted), a
//                   character in quotes ('P'), or a BIOS word (0x4800)
//   type TEXT       each character as the key that types it on a US keyboard
//   wait MS         let MS milliseconds of virtual time pass (a day at most, all waits
//                   of the script together)
//   snap NAME       a snapshot the next time the program waits for a key
//   break           Ctrl+Break
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// The largest key script read: far more than any run needs, and a device or a runaway file
// named by mistake is refused instead of being read until memory runs out.
constexpr size_t kMostScriptBytes = 64 * 1024 * 1024;

// A line of the script as one step: a repeated key and a typed text stay one step, so that
// the steps take memory in proportion to the script, not to the keys it presses.
struct ScriptStep {
    enum class Kind { Key, Type, Wait, Snap, Break } kind;
    uint16_t word = 0;    // Key
    int64_t wait_ms = 0;  // Wait
    std::string name;     // Snap: the file name; Type: the characters, code page 437
    int line = 0;         // where the step comes from
    int times = 1;        // Key: how many presses
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Reads the script file `path` into `text`; false with `message` set when it cannot be
// read, is not a regular file (a folder, a device, a pipe) or holds more than
// kMostScriptBytes.
bool read_key_script(const std::string& path, std::string* text, std::string* message);

// Parses a whole script; false with `error` set for the first line it cannot read.
bool parse_key_script(const std::string& text, std::vector<ScriptStep>* steps, ScriptError* error);

}  // namespace pc
