#include "tools/artpack-render/text_frame.h"

#include <algorithm>
#include <vector>

#include "platform/console.h"
#include "platform/machine/machine.h"
#include "platform/present/png.h"
#include "platform/present/render.h"

namespace artpack_render {

namespace {

constexpr int kCellWidth = pc::kTextFrameWidth / pc::kColumns;
constexpr int kCellHeight = pc::kTextFrameHeight / pc::kRows;
constexpr int kCellBytes = 2;

// Cells (left, top) onwards of the picture onto the text screen; the rest of the screen
// stays blank, and is cut away from the frame.
void fill_screen(const CellPicture& p, int left, int top, pc::Screen* screen) {
    screen->text.fill(0);
    const int rows = std::min(pc::kRows, p.lines - top);
    const int columns = std::min(pc::kColumns, p.columns - left);
    for (int row = 0; row < rows; ++row) {
        const uint8_t* from =
            p.cells + (static_cast<size_t>(top + row) * p.columns + left) * kCellBytes;
        std::copy(from, from + columns * kCellBytes,
                  screen->text.begin() + row * pc::kColumns * kCellBytes);
    }
}

}  // namespace

bool write_cell_picture(const CellPicture& p, const std::string& path) {
    if (p.columns <= 0 || p.lines <= 0) return false;
    // The font, palette and DAC of the text mode as setting the mode leaves them; the
    // machine is the renderer's own, so its screen is drawn on directly.
    pc::Machine& m = pc::machine();
    m.reset_mode(pc::kTextMode);
    pc::Screen& screen = m.screen;
    screen.blink_enabled = !p.ice;
    const pc::FrameDac dac{m.dac, {}};
    const pc::Phase phase{.blink_on = true, .cursor_on = false};

    // Every dot is one of the sixteen text colours.
    std::vector<uint32_t> colours;
    for (uint8_t index : screen.palette) colours.push_back(pc::dac_to_rgb(m.dac[index]));

    const int width = p.columns * kCellWidth;
    pc::PngWriter png;
    if (!png.start_indexed(path, width, p.lines * kCellHeight, colours)) return false;
    // A picture one screen wide goes from each frame straight to the file; a wider one is
    // put together a band of screens at a time.
    const bool one_screen_wide = p.columns == pc::kColumns;
    std::vector<uint32_t> band(one_screen_wide ? 0
                                               : static_cast<size_t>(width) * pc::kTextFrameHeight);
    for (int top = 0; top < p.lines; top += pc::kRows) {
        const int rows = std::min(pc::kRows, p.lines - top);
        pc::Frame frame;
        for (int left = 0; left < p.columns; left += pc::kColumns) {
            fill_screen(p, left, top, &screen);
            frame = pc::render(screen, dac, phase);
            if (one_screen_wide) break;
            const int dots = std::min(pc::kColumns, p.columns - left) * kCellWidth;
            for (int y = 0; y < rows * kCellHeight; ++y) {
                const uint32_t* from = &frame.pixels[static_cast<size_t>(y) * frame.width];
                std::copy(from, from + dots,
                          band.begin() + static_cast<ptrdiff_t>(y) * width + left * kCellWidth);
            }
        }
        const uint32_t* rows_from = one_screen_wide ? frame.pixels.data() : band.data();
        if (!png.write_rows(rows_from, rows * kCellHeight)) return false;
    }
    return png.finish();
}

}  // namespace artpack_render
