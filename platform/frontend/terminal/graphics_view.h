// Graphics screens in a terminal, through libchafa: as a sixel or kitty image where the
// terminal answered that it shows them, else as Unicode block symbols in colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/present/colour_map.h"
#include "platform/present/render.h"

typedef struct ChafaTermInfo ChafaTermInfo;

namespace pc::term {

enum class PixelPath { Blocks, Sixel, Kitty };

class GraphicsView {
   public:
    GraphicsView(PixelPath path, ColourDepth depth);
    ~GraphicsView();
    GraphicsView(const GraphicsView&) = delete;
    GraphicsView& operator=(const GraphicsView&) = delete;

    PixelPath path() const { return path_; }

    // Appends the bytes that draw `frame` over `cols` x `rows` cells from the cell (left,
    // top); `cell_width` and `cell_height` are a cell's size in pixels (0: unknown).
    void draw(const Frame& frame, int left, int top, int cols, int rows, int cell_width,
              int cell_height, std::string& out);
    // Appends the bytes that take away what draw left on the terminal beyond its cells:
    // kitty keeps images apart from the text.
    void erase(std::string& out) const;

   private:
    PixelPath path_;
    ColourDepth depth_;
    ChafaTermInfo* info_ = nullptr;
    std::vector<uint8_t> rgb_;
};

}  // namespace pc::term
