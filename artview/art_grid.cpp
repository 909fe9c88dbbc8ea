/*
 * Turns a run of characters into rows of text cells. GRID_Start comes first, then the calls that
 * store characters or move the cursor, and GRID_Finish last, to give the picture its final size.
 * Both functions that store go through Advance, which grows the picture down to the cursor's row
 * and moves the cursor on. A character below the size limit is dropped and sets `full`, which
 * GRID_Finish turns into a failed load.
 */
#include "artview/art_grid.h"

#include "artview/viewers.h"

namespace artview {

namespace {

constexpr long long kCellBytes = 2;
constexpr int kColoursACell = 2;  // foreground, background
constexpr uint8_t kTab = 0x09, kLineFeed = 0x0A, kCarriageReturn = 0x0D;

// Makes row y of the cells; false when it is below the most the viewer holds.
bool HaveRow(ARTGRID_T& g, int y) {
    // Row 24 of an 80-column grid needs 25 * 80 * 2 = 4000 bytes. The product is taken in 64 bits,
    // so a far row cannot overflow it.
    if (static_cast<long long>(y + 1) * g.columns * kCellBytes > kMaxPictureBytes) {
        g.full = 1;
        return false;
    }
    const size_t cells = static_cast<size_t>(y + 1) * static_cast<size_t>(g.columns);
    if (g.picture->cells.size() < cells) {
        g.picture->cells.resize(cells, WORD_U{});
        if (g.colours) g.picture->rgb.resize(cells * kColoursACell, 0);
    }
    return true;
}

// The cell under the cursor, or -1 below the most rows; the cursor moves on after it.
long long Advance(ARTGRID_T& g) {
    if (!HaveRow(g, g.y)) return -1;
    const long long at = static_cast<long long>(g.y) * g.columns + g.x;
    // Counted only when a character is stored, so line ends after the last one do not lengthen the
    // art.
    if (g.y + 1 > g.reached) g.reached = g.y + 1;
    // The wrap comes at once, so an LF right after a full row leaves an empty row.
    if (++g.x == g.columns) GRID_NewLine(g);
    return at;
}

}  // namespace

void GRID_Start(ARTGRID_T& g, ARTPICTURE_T* p, const SAUCEINFO_T& sauce, int colours) {
    g = ARTGRID_T{p, ANSI_Columns(sauce.rec), colours, 0, 0, 0, 0};
    p->cells.clear();
    p->rgb.clear();
    p->columns = g.columns;
}

void GRID_Put(ARTGRID_T& g, uint8_t c, uint8_t attr) {
    const long long at = Advance(g);
    if (at < 0) return;
    g.picture->cells[static_cast<size_t>(at)].byte.lower = c;
    g.picture->cells[static_cast<size_t>(at)].byte.upper = attr;
}

void GRID_PutColours(ARTGRID_T& g, uint8_t c, uint32_t fore, uint32_t back) {
    const long long at = Advance(g);
    if (at < 0) return;
    g.picture->cells[static_cast<size_t>(at)].byte.lower = c;
    // Cell 5 has its foreground at 10 and its background at 11. `rgb` grows only in a grid started
    // with `colours` set, which this call needs.
    g.picture->rgb[static_cast<size_t>(at) * kColoursACell] = fore;
    g.picture->rgb[static_cast<size_t>(at) * kColoursACell + 1] = back;
}

void GRID_NewLine(ARTGRID_T& g) {
    g.x = 0;
    ++g.y;
}

int GRID_LineControl(ARTGRID_T& g, uint8_t c, int crLines) {
    if (c == kLineFeed || (c == kCarriageReturn && crLines)) {
        GRID_NewLine(g);
    } else if (c == kTab) {
        g.x = ANSI_TabStop(g.x, g.columns);
    } else if (c != kCarriageReturn) {
        return 0;
    }
    return 1;
}

void GRID_Clear(ARTGRID_T& g) {
    g.picture->cells.assign(g.picture->cells.size(), WORD_U{});
    g.picture->rgb.assign(g.picture->rgb.size(), 0);
    g.x = g.y = g.reached = 0;
}

int GRID_Finish(ARTGRID_T& g, const SAUCEINFO_T& sauce) {
    ARTPICTURE_T* p = g.picture;
    int columns = 0, lines = 0;
    const long long bytes = ANSI_Size(sauce.rec, g.reached, &columns, &lines);
    p->drawn = g.reached;
    if (g.full)
        return PIC_Why(p, kLoadTooLarge,
                       "a picture of %d columns and more than %d lines is larger than the viewer "
                       "holds",
                       columns, g.reached);
    if (bytes > kMaxPictureBytes)
        return PIC_Why(p, kLoadTooLarge,
                       "a picture of %d x %d cells is larger than the viewer holds", columns,
                       lines);
    const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(lines);
    // Cells are added or cut at the end only, so the rows keep their places as long as `columns`
    // is the width the grid wrapped at.
    p->cells.resize(cells, WORD_U{});
    if (g.colours) p->rgb.resize(cells * kColoursACell, 0);
    p->columns = columns;
    p->lines = lines;
    p->drawn = g.reached;
    return kLoadOk;
}

}  // namespace artview
