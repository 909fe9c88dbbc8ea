/*
 * Runs tmux through the shell and turns its captured text into cells. tmux_on builds the command
 * line and run_output collects what it prints; parse_capture then walks a capture once, with a pen
 * that SGR sequences change and each character copies. cell_at reads the resulting rows, whose
 * lengths may differ.
 */
#include "tests/terminal/tmux_pane.h"

#include <cstdio>
#include <sstream>

namespace pc_test {

PaneRows parse_capture(const std::string& text) {
    // One row exists from the start, so a newline at the very end leaves an empty last row.
    PaneRows rows(1);
    // Kept across newlines: colours set on one row still hold on the next until a sequence changes
    // them.
    PaneCell pen;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            rows.emplace_back();
            ++i;
        } else if (c == 0x1B && i + 1 < text.size() && text[i + 1] == '[') {
            const size_t end = text.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
            // A sequence cut off by the end of the text ends the parse; the cells so far are kept.
            if (end == std::string::npos) break;
            if (text[end] == 'm') {
                std::vector<int> p;
                std::stringstream in(text.substr(i + 2, end - i - 2));
                for (std::string n; std::getline(in, n, ';');)
                    p.push_back(n.empty() ? 0 : std::stoi(n));
                // A bare "\x1b[m" means the same as 0, a full reset.
                if (p.empty()) p.push_back(0);
                for (size_t k = 0; k < p.size(); ++k) {
                    const int v = p[k];
                    Colour* target = v == 38 ? &pen.fg : v == 48 ? &pen.bg : nullptr;
                    // 38;2;255;0;0 gives 0xFF0000. The size checks keep a shortened sequence from
                    // reading past the list.
                    if (target && k + 1 < p.size() && p[k + 1] == 2 && k + 4 < p.size()) {
                        *target =
                            rgb(static_cast<uint32_t>(p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]));
                        k += 4;
                    } else if (target && k + 2 < p.size() && p[k + 1] == 5) {
                        *target = indexed(static_cast<uint32_t>(p[k + 2]));
                        // Steps over the colour's own numbers; otherwise the last 4 of 38;5;4
                        // would switch the underline on.
                        k += 2;
                    } else if (v == 0) {
                        pen = PaneCell{};
                    } else if (v == 4) {
                        pen.underline = true;
                    } else if (v == 24) {
                        pen.underline = false;
                    } else if (v == 39) {
                        pen.fg = {};
                    } else if (v == 49) {
                        pen.bg = {};
                    }
                }
            }
            i = end + 1;
        } else {
            // The lead byte gives the length of the UTF-8 character: 0xE2 starts three bytes,
            // which make one cell.
            size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            PaneCell cell = pen;
            cell.ch = text.substr(i, n);
            rows.back().push_back(cell);
            i += n;
        }
    }
    return rows;
}

PaneCell cell_at(const PaneRows& rows, int x, int y) {
    // Only the upper ends are checked, so x and y must be 0 or more.
    if (y >= static_cast<int>(rows.size()) || x >= static_cast<int>(rows[y].size())) return {};
    return rows[y][x];
}

std::string run_output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
    return out;
}

std::string tmux_on(const std::string& socket, const std::string& args) {
    // The shell sees args as they stand, so callers quote whatever must stay one word.
    return run_output("tmux -L '" + socket + "' -f /dev/null " + args + " 2>/dev/null");
}

}  // namespace pc_test
