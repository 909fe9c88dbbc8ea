/*
 * Turns the machine's text memory into coloured terminal cells, and cells into lines of
 * escape-coded text. text_cells looks up the attribute colours at three heights of each row,
 * chooses a glyph and two colours per cell, and lays the cursor on last because it alters a
 * finished cell. last_screen builds such a grid under the machine's lock, works out the last row
 * worth keeping and passes both to printed_rows. Nothing is kept from one call to the next.
 */
#include "platform/frontend/terminal/screen_cells.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "platform/machine/cp437.h"

namespace pc::term {
namespace {

// Each row is sampled on three scan lines: the middle of its upper half, of the whole cell
// (for characters) and of its lower half, at these quarters of its height.
constexpr int kUpperSample = 1, kMiddleSample = 2, kLowerSample = 3, kQuarters = 4;
constexpr int kColours = 16;

// CP437 codes that draw no dots, so their cells show nothing but background.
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
    // Two lookups: the palette turns the attribute colour into a DAC index, and the DAC as it
    // stood on that line gives the RGB.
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
            // Text memory holds a character byte and then an attribute byte per cell, hence the
            // factor 2.
            const size_t at = (static_cast<size_t>(y) * kColumns + x) * 2;
            uint8_t code = screen.text[at];
            const uint8_t attr = screen.text[at + 1];
            const int fg = attr & kForegroundMask;
            // Attribute 0x9E gives foreground 14 and, with blinking enabled, background 1; with
            // blinking disabled, bit 7 counts and the background is 9.
            const int bg = (attr >> kBackgroundShift) &
                           (screen.blink_enabled ? kBackgroundMask : kBrightBackgroundMask);
            // This comes before the blank test, so a character in its dark phase can become a half
            // block like any other blank.
            if (screen.blink_enabled && (attr & kBlinkBit) && !phase.blink_on) code = ' ';
            // Equal colours hide any glyph, but they must match in both halves: a character that
            // shows in one half is kept.
            const bool blank = is_blank(code) || (upper[fg] == upper[bg] && lower[fg] == lower[bg]);

            TermCell& cell = grid.at(x, y);
            const bool split = upper[fg] != lower[fg] || upper[bg] != lower[bg];
            // A cell has just two colours, so a split shows only where each half is a single
            // colour. Other characters keep their glyph and take the middle line's colours.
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

std::string printed_rows(const CellGrid& cells, int last, ColourDepth depth) {
    std::string out;
    for (int y = 0; y <= last && y < cells.height; ++y) {
        int end = cells.width;
        while (end > 0 && cells.at(end - 1, y).ch == U' ' && cells.at(end - 1, y).bg == 0) --end;
        // Each row starts without a pen because the row before ended in a reset; after that,
        // colours are sent only when they change.
        bool pen = false;
        TermCell current;
        for (int x = 0; x < end; ++x) {
            const TermCell& c = cells.at(x, y);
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
        // Resetting before the line break keeps this row's background from spreading into the next
        // line.
        if (pen) out += "\x1b[0m";
        out += "\r\n";
    }
    return out;
}

std::string last_screen(Machine& m, ColourDepth depth) {
    std::lock_guard<std::recursive_mutex> hold(m.lock);
    if (m.screen.mode != kTextMode) return {};
    const CellGrid cells = text_cells(m.screen, FrameDac{m.dac, {}}, Phase{true, false});
    int last = std::min(m.screen.cursor_y, cells.height - 1);
    const auto blank = [&](int y) {
        for (int x = 0; x < kColumns; ++x)
            if (cells.at(x, y).ch != U' ' || cells.at(x, y).bg != 0) return false;
        return true;
    };
    // Only the cursor's row can be dropped; blank rows above it stay. A blank row 0 under the
    // cursor makes this -1, and nothing is printed.
    if (last >= 0 && blank(last)) --last;
    return printed_rows(cells, last, depth);
}

}  // namespace pc::term
