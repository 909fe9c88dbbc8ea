/*
 * Builds one string of escape sequences that resets the colours, clears the screen and places each
 * notice line with its own cursor move, so no newline can scroll a small terminal.
 */
#include "platform/frontend/terminal/small_notice.h"

#include <iterator>

namespace pc::term {

std::string small_notice(int cols, int rows, int need_cols, int need_rows) {
    std::string out = "\x1b[0m\x1b[2J";
    if (cols <= 0 || rows <= 0) return out;
    const std::string lines[] = {
        "The PC's screen needs " + std::to_string(need_cols) + " x " + std::to_string(need_rows) +
            " cells.",
        "This terminal has " + std::to_string(cols) + " x " + std::to_string(rows) + ":",
        "please make it larger.",
    };
    const int count = static_cast<int>(std::size(lines));
    // With 25 rows and 3 lines, first is 11, counted from 0; with 3 rows or fewer it is 0 and the
    // loop drops the lines that don't fit.
    const int first = rows > count ? (rows - count) / 2 : 0;
    for (int i = 0; i < count && first + i < rows; ++i) {
        std::string line = lines[i];
        if (static_cast<int>(line.size()) > cols) line.resize(static_cast<size_t>(cols));
        const int x = (cols - static_cast<int>(line.size())) / 2;
        out += "\x1b[" + std::to_string(first + i + 1) + ";" + std::to_string(x + 1) + "H" + line;
    }
    return out;
}

}  // namespace pc::term
