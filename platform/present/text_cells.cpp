#include "platform/present/text_cells.h"

#include <algorithm>
#include <array>

#include "platform/machine/cp437.h"
#include "platform/present/render.h"

namespace pc {
namespace {

// Each row is sampled on three scan lines: the middle of its upper half, of the whole cell
// (for characters) and of its lower half, at these quarters of its height.
constexpr int kUpperSample = 1, kMiddleSample = 2, kLowerSample = 3, kQuarters = 4;
constexpr int kColours = 16;

constexpr uint8_t kBlankCodes[] = {0x00, 0x20, 0xFF};
constexpr uint8_t kFullBlock = 0xDB, kLowerHalf = 0xDC, kUpperHalf = 0xDF;
constexpr char32_t kUpperHalfBlock = U'\u2580';

// The attribute byte: foreground in bits 0-3, background in bits 4-6, and bit 7 either
// blinks or is the background's bright bit.
constexpr uint8_t kForegroundMask = 0x0F, kBackgroundMask = 0x07, kBrightBackgroundMask = 0x0F;
constexpr int kBackgroundShift = 4;
constexpr uint8_t kBlinkBit = 0x80;

using RowColours = std::array<uint32_t, kColours>;

// The 16 attribute colours as scan line `line` showed them.
RowColours colours_at(const Screen& screen, const FrameDac& frame, int line) {
    const Dac dac = frame.at_line(line);
    RowColours out;
    for (int c = 0; c < kColours; ++c) out[c] = dac_to_rgb(dac[screen.palette[c]]);
    return out;
}

bool is_blank(uint8_t code) {
    for (uint8_t b : kBlankCodes)
        if (b == code) return true;
    return false;
}

// The half-block cell whose upper half shows `upper` and lower half `lower`.
TermCell halves(uint32_t upper, uint32_t lower) {
    return TermCell{kUpperHalfBlock, upper, lower, false};
}

}  // namespace

CellGrid text_cells(const Screen& screen, const FrameDac& frame, Phase phase) {
    const int rows = screen.text_shape.rows, cell_lines = screen.text_shape.glyph_height;
    const auto sample = [&](int y, int quarter) {
        return colours_at(screen, frame, y * cell_lines + cell_lines * quarter / kQuarters);
    };
    CellGrid grid(kColumns, rows);
    for (int y = 0; y < rows; ++y) {
        const RowColours upper = sample(y, kUpperSample);
        const RowColours middle = sample(y, kMiddleSample);
        const RowColours lower = sample(y, kLowerSample);
        for (int x = 0; x < kColumns; ++x) {
            const size_t at = (static_cast<size_t>(y) * kColumns + x) * 2;
            uint8_t code = screen.text[at];
            const uint8_t attr = screen.text[at + 1];
            const int fg = attr & kForegroundMask;
            const int bg = (attr >> kBackgroundShift) &
                           (screen.blink_enabled ? kBackgroundMask : kBrightBackgroundMask);
            if (screen.blink_enabled && (attr & kBlinkBit) && !phase.blink_on) code = ' ';
            const bool blank = is_blank(code) || (upper[fg] == upper[bg] && lower[fg] == lower[bg]);

            TermCell& cell = grid.at(x, y);
            const bool split = upper[fg] != lower[fg] || upper[bg] != lower[bg];
            if (split && blank)
                cell = halves(upper[bg], lower[bg]);
            else if (split && code == kFullBlock)
                cell = halves(upper[fg], lower[fg]);
            else if (split && code == kUpperHalf)
                cell = halves(upper[fg], lower[bg]);
            else if (split && code == kLowerHalf)
                cell = halves(upper[bg], lower[fg]);
            else
                cell = TermCell{cp437_to_unicode(code), middle[fg], middle[bg], false};
        }
    }

    const int cx = screen.cursor_x, cy = screen.cursor_y;
    if (screen.cursor_visible() && phase.cursor_on && cx >= 0 && cx < kColumns && cy >= 0 &&
        cy < rows) {
        TermCell& cell = grid.at(cx, cy);
        // A cursor in the lower half of the cell is an underline in the character's
        // colour; a taller one covers the cell.
        if (screen.cursor_start >= cell_lines / 2)
            cell.underline = true;
        else
            std::swap(cell.fg, cell.bg);
    }
    return grid;
}

}  // namespace pc
