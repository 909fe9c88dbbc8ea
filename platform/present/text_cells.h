// The text screen as cells of a character and two colours, as a terminal shows it. Each
// cell row takes the DAC of its own scan lines, so raster effects show: where the colours
// of a row's upper and lower half differ, blank and block cells become half blocks with
// one colour above and one below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/blink_phase.h"
#include "platform/machine/screen.h"

namespace pc {

// One cell: a character and its colours (0xRRGGBB).
struct TermCell {
    char32_t ch = U' ';
    uint32_t fg = 0xAAAAAA, bg = 0;
    bool underline = false;
    bool operator==(const TermCell&) const = default;
};

struct CellGrid {
    int width = 0, height = 0;
    std::vector<TermCell> cells;  // row-major
    CellGrid() = default;
    CellGrid(int w, int h) : width(w), height(h), cells(static_cast<size_t>(w) * h) {}
    TermCell& at(int x, int y) { return cells[static_cast<size_t>(y) * width + x]; }
    const TermCell& at(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
};

// The 80x25 cells of `screen` as the beam drew them in `frame`, with blinking characters
// and the cursor in `phase`.
CellGrid text_cells(const Screen& screen, const FrameDac& frame, Phase phase);

}  // namespace pc
