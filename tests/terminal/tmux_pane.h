// What the terminal tests read back from tmux: a command on a private server, and the
// cells of a pane as capture-pane -e prints them, with their colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc_test {

struct Colour {
    enum Kind { Default, Indexed, Rgb } kind = Default;
    uint32_t value = 0;
    bool operator==(const Colour&) const = default;
};
inline Colour rgb(uint32_t v) {
    return {Colour::Rgb, v};
}
inline Colour indexed(uint32_t v) {
    return {Colour::Indexed, v};
}

struct PaneCell {
    std::string ch = " ";  // the cell's character in UTF-8
    Colour fg, bg;
    bool underline = false;
};
using PaneRows = std::vector<std::vector<PaneCell>>;

// The cells of capture-pane -e output: SGR sequences carried from cell to cell.
PaneRows parse_capture(const std::string& text);

// The cell at column x of row y; a blank one where the capture ends the row (or the
// screen) before it.
PaneCell cell_at(const PaneRows& rows, int x, int y);

// What `command` prints on standard output.
std::string run_output(const std::string& command);

// Runs tmux with `args` on the server of `socket`, without a configuration file; what it
// prints (its errors left out).
std::string tmux_on(const std::string& socket, const std::string& args);

}  // namespace pc_test
