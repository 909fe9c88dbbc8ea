/*
 * Keeps a copy of what each terminal cell shows, along with the terminal's cursor and pen, and
 * turns a new grid into the escape sequences for the cells that differ. For each such cell
 * update() moves the cursor, sets the pen and appends the character, recording each step as it
 * goes. The copy holds only while nothing else writes to the terminal; after other output, reset()
 * must come before the next update().
 */
#include "platform/frontend/terminal/cell_writer.h"

#include "platform/machine/cp437.h"

namespace pc::term {
namespace {

constexpr char kClearScreen[] = "\x1b[0m\x1b[2J";

}  // namespace

void CellWriter::reset(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    cleared_ = false;
    shown_.assign(static_cast<size_t>(cols) * rows, TermCell{});
    known_.assign(static_cast<size_t>(cols) * rows, false);
    pen_known_ = false;
    x_ = y_ = -1;
}

void CellWriter::move_to(int x, int y, std::string& out) {
    if (x == x_ && y == y_) return;
    // A move right on the same row is relative: from column 4 to 7 gives ESC[3C, and a single step
    // drops the count. Any other move is absolute and counts from 1.
    if (y == y_ && x > x_ && x_ >= 0) {
        out += "\x1b[";
        if (x - x_ > 1) out += std::to_string(x - x_);
        out += 'C';
    } else {
        out += "\x1b[";
        out += std::to_string(y + 1);
        out += ';';
        out += std::to_string(x + 1);
        out += 'H';
    }
    x_ = x;
    y_ = y;
}

void CellWriter::set_pen(const TermCell& cell, std::string& out) {
    if (pen_known_ && pen_.fg == cell.fg && pen_.bg == cell.bg && pen_.underline == cell.underline)
        return;
    std::string params;
    if (!pen_known_) {
        // With the pen unknown, 0 first turns off leftover attributes, so underline needs a
        // parameter only when it is wanted.
        params = "0;";
        append_sgr_colour(params, depth_, false, cell.fg);
        params += ';';
        append_sgr_colour(params, depth_, true, cell.bg);
        if (cell.underline) params += ";4";
    } else {
        auto add = [&params](auto&& fn) {
            if (!params.empty()) params += ';';
            fn();
        };
        if (pen_.fg != cell.fg) add([&] { append_sgr_colour(params, depth_, false, cell.fg); });
        if (pen_.bg != cell.bg) add([&] { append_sgr_colour(params, depth_, true, cell.bg); });
        if (pen_.underline != cell.underline) add([&] { params += cell.underline ? "4" : "24"; });
    }
    out += "\x1b[";
    out += params;
    out += 'm';
    pen_ = cell;
    pen_known_ = true;
}

void CellWriter::update(const CellGrid& grid, int left, int top, std::string& out) {
    if (!cleared_) {
        out += kClearScreen;
        pen_known_ = false;
        cleared_ = true;
    }
    for (int gy = 0; gy < grid.height; ++gy) {
        const int y = top + gy;
        if (y < 0 || y >= rows_) continue;
        for (int gx = 0; gx < grid.width; ++gx) {
            const int x = left + gx;
            if (x < 0 || x >= cols_) continue;
            const size_t i = static_cast<size_t>(y) * cols_ + x;
            const TermCell& cell = grid.at(gx, gy);
            // A blank cell equals the default in shown_, so known_ is what gets it written after a
            // reset.
            if (known_[i] && shown_[i] == cell) continue;
            move_to(x, y, out);
            set_pen(cell, out);
            append_utf8(out, cell.ch);
            shown_[i] = cell;
            known_[i] = true;
            // Past the last column the terminal holds a pending wrap: position unknown.
            x_ = x + 1 < cols_ ? x + 1 : -1;
            // Forgetting both coordinates makes the next move absolute, which also ends the
            // pending wrap.
            if (x_ < 0) y_ = -1;
        }
    }
}

}  // namespace pc::term
