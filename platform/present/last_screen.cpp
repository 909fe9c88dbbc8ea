/*
 * Prints a text screen as lines of UTF-8 with colour escapes. last_screen makes the cells and
 * picks the last row from the cursor, then printed_rows writes them out. Other modes give an empty
 * string.
 */
#include "platform/present/last_screen.h"

#include <algorithm>

#include "platform/machine/cp437.h"

namespace pc {

std::string printed_rows(const CellGrid& cells, int last, ColourDepth depth) {
    std::string out;
    for (int y = 0; y <= last && y < cells.height; ++y) {
        int end = cells.width;
        while (end > 0 && cells.at(end - 1, y).ch == U' ' && cells.at(end - 1, y).bg == 0) --end;
        bool pen = false;
        TermCell current;
        for (int x = 0; x < end; ++x) {
            const TermCell& c = cells.at(x, y);
            // The reset at a row's end drops the colours, so the next row's first cell must set
            // them again.
            if (!pen || c.fg != current.fg || c.bg != current.bg) {
                out += "\x1b[";
                append_sgr_colour(out, depth, false, c.fg);
                out += ';';
                append_sgr_colour(out, depth, true, c.bg);
                out += 'm';
                current = c;
                pen = true;
            }
            append_utf8(out, c.ch);
        }
        if (pen) out += "\x1b[0m";
        out += "\r\n";
    }
    return out;
}

std::string last_screen(const Screen& screen, const Dac& dac, ColourDepth depth) {
    if (screen.mode != kTextMode) return {};
    // With no DAC writes logged, all scan lines share one set of colours and no cell splits into
    // halves.
    const CellGrid cells = text_cells(screen, FrameDac{dac, {}}, Phase{true, false});
    int last = std::min(screen.cursor_y, cells.height - 1);
    const auto blank = [&](int y) {
        for (int x = 0; x < kColumns; ++x)
            if (cells.at(x, y).ch != U' ' || cells.at(x, y).bg != 0) return false;
        return true;
    };
    // At most one row is dropped; a blank row 0 makes last -1, which prints nothing.
    if (last >= 0 && blank(last)) --last;
    return printed_rows(cells, last, depth);
}

}  // namespace pc
