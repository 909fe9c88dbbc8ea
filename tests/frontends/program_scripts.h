// The four programs as a person uses them, key by key, the same in every frontend: each
// key as the headless key script, xdotool and tmux name it, and for each program a script
// of steps (the keys of a step may be sent at once) and how the program ends after it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace frontend_test {

struct Key {
    std::string script;  // the key script's line: "key Down", "type A", "break"
    std::string x;       // xdotool's name: "Down", "A", "ctrl+c"
    std::string tmux;    // tmux send-keys' name: "Down", "A", "C-c"
};

// A key by its name in the key script (Enter, Esc, Down, F1, ...), or "break" for
// Ctrl+Break.
Key key(const std::string& name);
// The keys that type `text`: letters and digits.
std::vector<Key> typed(const std::string& text);

struct ProgramScript {
    std::string program;            // in the pack folder
    std::vector<std::string> args;  // after its name
    bool drive_not_ready = false;   // a drive D: whose folder is missing beside C:
    std::vector<std::vector<Key>> steps;
    int status = 0;  // how the program ends after the last key
    // The keys one after another.
    std::vector<Key> keys() const;
};

// The scripts of artview, ripview, appform and songintro, by program name.
const ProgramScript& program_script(const std::string& program);

}  // namespace frontend_test
