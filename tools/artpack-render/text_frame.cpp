#include "tools/artpack-render/text_frame.h"

#include <algorithm>
#include <vector>

#include "platform/console.h"
#include "platform/machine/machine.h"
#include "platform/present/png.h"
#include "platform/present/render.h"

namespace artpack_render {

namespace {

constexpr int kCellBytes = 2;
// A screen shows 4:3: its width in dots three quarters of it tall.
constexpr int kAspectWidth = 4, kAspectHeight = 3;

// Cells (left, top) onwards of the picture onto the text screen; the rest of the screen
// stays blank, and is cut away from the frame.
void fill_screen(const CellPicture& p, int left, int top, int rows, pc::Screen* screen) {
    screen->text.fill(0);
    rows = std::min(rows, p.lines - top);
    const int columns = std::min(pc::kColumns, p.columns - left);
    for (int row = 0; row < rows; ++row) {
        const uint8_t* from =
            p.cells + (static_cast<size_t>(top + row) * p.columns + left) * kCellBytes;
        std::copy(from, from + columns * kCellBytes,
                  screen->text.begin() + row * pc::kColumns * kCellBytes);
    }
}

// The machine's text mode as the picture asks for it: the font, the scan lines, the dots.
void set_mode(pc::Machine& m, const CellPicture& p) {
    m.selected_scan_lines = p.scan_lines;
    m.reset_mode(pc::kTextMode);
    m.load_rom_font(p.glyph_height);
    m.screen.text_shape.glyph_dots = p.dots;
    m.selected_scan_lines = pc::kVgaScanLines;
}

// Rows of the picture's pixels to the file, each repeated as often as the stretch of a
// legacy aspect asks: output row j shows picture row j * height / stretched.
class StretchedRows {
   public:
    StretchedRows(pc::PngWriter& png, int width, int height, int stretched)
        : png_(png), width_(width), height_(height), stretched_(stretched) {}
    // Rows `first` onwards of the picture, `count` of them.
    bool write(const uint32_t* rows, int first, int count) {
        if (stretched_ == height_) return png_.write_rows(rows, count);
        for (; next_ < stretched_; ++next_) {
            const int row = static_cast<int>(static_cast<long long>(next_) * height_ / stretched_);
            if (row >= first + count) break;
            if (!png_.write_rows(rows + static_cast<size_t>(row - first) * width_, 1)) return false;
        }
        return true;
    }

   private:
    pc::PngWriter& png_;
    int width_, height_, stretched_;
    int next_ = 0;
};

}  // namespace

bool write_cell_picture(const CellPicture& p, const std::string& path) {
    if (p.columns <= 0 || p.lines <= 0) return false;
    // The font, palette and DAC of the text mode as setting the mode leaves them; the
    // machine is the renderer's own, so its screen is drawn on directly.
    pc::Machine& m = pc::machine();
    set_mode(m, p);
    pc::Screen& screen = m.screen;
    screen.blink_enabled = !p.ice;
    const pc::FrameDac dac{m.dac, {}};
    const pc::Phase phase{.blink_on = true, .cursor_on = false};
    const int screen_rows = screen.text_shape.rows;
    const int cell_width = p.dots, cell_height = screen.text_shape.glyph_height;

    // Every dot is one of the sixteen text colours.
    std::vector<uint32_t> colours;
    for (uint8_t index : screen.palette) colours.push_back(pc::dac_to_rgb(m.dac[index]));

    const int width = p.columns * cell_width, height = p.lines * cell_height;
    const int stretched = p.legacy_aspect
                              ? static_cast<int>((static_cast<long long>(height) * pc::kColumns *
                                                      cell_width * kAspectHeight / kAspectWidth +
                                                  p.scan_lines / 2) /
                                                 p.scan_lines)
                              : height;
    pc::PngWriter png;
    if (!png.start_indexed(path, width, stretched, colours)) return false;
    StretchedRows out(png, width, height, stretched);
    // A picture one screen wide goes from each frame straight to the file; a wider one is
    // put together a band of screens at a time.
    const bool one_screen_wide = p.columns == pc::kColumns;
    std::vector<uint32_t> band(
        one_screen_wide ? 0 : static_cast<size_t>(width) * screen_rows * cell_height);
    for (int top = 0; top < p.lines; top += screen_rows) {
        const int rows = std::min(screen_rows, p.lines - top);
        pc::Frame frame;
        for (int left = 0; left < p.columns; left += pc::kColumns) {
            fill_screen(p, left, top, screen_rows, &screen);
            frame = pc::render(screen, dac, phase);
            if (one_screen_wide) break;
            const int dots = std::min(pc::kColumns, p.columns - left) * cell_width;
            for (int y = 0; y < rows * cell_height; ++y) {
                const uint32_t* from = &frame.pixels[static_cast<size_t>(y) * frame.width];
                std::copy(from, from + dots,
                          band.begin() + static_cast<ptrdiff_t>(y) * width + left * cell_width);
            }
        }
        const uint32_t* rows_from = one_screen_wide ? frame.pixels.data() : band.data();
        if (!out.write(rows_from, top * cell_height, rows * cell_height)) return false;
    }
    return png.finish();
}

}  // namespace artpack_render
