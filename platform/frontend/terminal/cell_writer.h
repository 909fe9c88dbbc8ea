// What the terminal shows, cell by cell, and the bytes that bring it to a new picture:
// only the cells that changed, each cursor move and colour change as short as it can be.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/present/colour_map.h"
#include "platform/present/text_cells.h"

namespace pc::term {

class CellWriter {
   public:
    explicit CellWriter(ColourDepth depth) : depth_(depth) {}

    ColourDepth depth() const { return depth_; }

    // The terminal is `cols` x `rows` and its contents are unknown (first frame, a resize,
    // other output such as a notice or a graphics screen): the next update clears the
    // screen and writes every cell.
    void reset(int cols, int rows);

    // Appends to `out` the bytes that make the cells at left..left+width-1,
    // top..top+height-1 of the terminal show `grid`. Cells outside the terminal are left
    // out. Leaves nothing when nothing changed.
    void update(const CellGrid& grid, int left, int top, std::string& out);

   private:
    void move_to(int x, int y, std::string& out);
    void set_pen(const TermCell& cell, std::string& out);

    ColourDepth depth_;
    int cols_ = 0, rows_ = 0;
    bool cleared_ = false;         // the screen was cleared since the last reset
    std::vector<TermCell> shown_;  // terminal cells, row-major, valid where known_
    std::vector<bool> known_;
    bool pen_known_ = false;
    TermCell pen_;         // colours and underline the terminal writes with now
    int x_ = -1, y_ = -1;  // the terminal cursor, -1 when unknown
};

}  // namespace pc::term
