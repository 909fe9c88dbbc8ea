#include "tools/artpack-render/text_frame.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/console.h"
#include "platform/machine/machine.h"
#include "platform/present/png.h"
#include "platform/present/render.h"
#include "platform/video.h"

namespace artpack_render {

namespace {

constexpr int kCellBytes = 2;
constexpr int kColoursACell = 2;  // an exact foreground and background
constexpr int kGlyphs = 256;      // a font's first half
constexpr int kTextColours = 16;
constexpr uint8_t kWhiteOnBlack = pc::kWhite;
// A screen shows 4:3: its width in dots three quarters of it tall.
constexpr int kAspectWidth = 4, kAspectHeight = 3;

// Cells (left, top) onwards of the picture onto the text screen; the rest of the screen
// stays blank, and is cut away from the frame. A picture of exact colours is drawn in
// white on black, which then tells the foreground's dots from the background's.
void fill_screen(const CellPicture& p, int left, int top, int rows, pc::Screen* screen) {
    screen->text.fill(0);
    rows = std::min(rows, p.lines - top);
    const int columns = std::min(pc::kColumns, p.columns - left);
    for (int row = 0; row < rows; ++row) {
        const uint8_t* from =
            p.cells + (static_cast<size_t>(top + row) * p.columns + left) * kCellBytes;
        uint8_t* to = screen->text.data() + row * pc::kColumns * kCellBytes;
        std::copy(from, from + columns * kCellBytes, to);
        for (int x = 0; p.rgb && x < columns; ++x) to[x * kCellBytes + 1] = kWhiteOnBlack;
    }
}

// The machine's text mode as the picture asks for it: the font, the scan lines, the dots,
// the colours.
void set_mode(pc::Machine& m, const CellPicture& p) {
    m.selected_scan_lines = p.scan_lines;
    m.reset_mode(pc::kTextMode);
    if (p.font) {
        pc::load_user_font_rows(p.font, p.glyph_height, 0, p.font_glyphs);
        pc::set_512_characters(p.font_glyphs > kGlyphs);
    } else {
        m.load_rom_font(p.glyph_height);
    }
    m.screen.text_shape.glyph_dots = p.dots;
    m.selected_scan_lines = pc::kVgaScanLines;
    for (int c = 0; p.palette && !p.rgb && c < kTextColours; ++c) {
        m.screen.palette[c] = static_cast<uint8_t>(c);
        m.dac[c] = p.palette[c];
    }
}

// The colours of the picture's dots: the sixteen of the DAC, or every exact colour its
// cells have, in the order of first use.
std::vector<uint32_t> colours_of(const CellPicture& p, const pc::Machine& m) {
    std::vector<uint32_t> colours;
    if (!p.rgb) {
        for (uint8_t index : m.screen.palette) colours.push_back(pc::dac_to_rgb(m.dac[index]));
        return colours;
    }
    std::unordered_set<uint32_t> seen;
    const size_t count = static_cast<size_t>(p.columns) * p.lines * kColoursACell;
    for (size_t i = 0; i < count && colours.size() <= pc::PngWriter::kIndexedColours; ++i)
        if (seen.insert(p.rgb[i]).second) colours.push_back(p.rgb[i]);
    return colours;
}

// The dots of cells (left, top) onwards in the frame of their screen take the cells' exact
// colours: white ones the foreground, black ones the background.
void paint_exact_colours(const CellPicture& p, int left, int top, int cell_width, int cell_height,
                         uint32_t white, pc::Frame* frame) {
    const int rows = std::min(frame->height / cell_height, p.lines - top);
    const int columns = std::min(pc::kColumns, p.columns - left);
    for (int y = 0; y < rows * cell_height; ++y) {
        uint32_t* dots = &frame->pixels[static_cast<size_t>(y) * frame->width];
        const size_t row = static_cast<size_t>(top + y / cell_height) * p.columns + left;
        for (int x = 0; x < columns * cell_width; ++x) {
            const uint32_t* cell = p.rgb + (row + x / cell_width) * kColoursACell;
            dots[x] = dots[x] == white ? cell[0] : cell[1];
        }
    }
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
    // The font, palette and DAC of the text mode as setting the mode leaves them, with the
    // picture's own font and colours loaded; the machine is the renderer's own, so its screen
    // is drawn on directly.
    pc::Machine& m = pc::machine();
    set_mode(m, p);
    pc::Screen& screen = m.screen;
    screen.blink_enabled = !p.ice;
    const pc::FrameDac dac{m.dac, {}};
    const pc::Phase phase{.blink_on = true, .cursor_on = false};
    const int screen_rows = screen.text_shape.rows;
    const int cell_width = p.dots, cell_height = screen.text_shape.glyph_height;
    const uint32_t white = pc::dac_to_rgb(m.dac[screen.palette[pc::kWhite]]);

    const std::vector<uint32_t> colours = colours_of(p, m);
    const int width = p.columns * cell_width, height = p.lines * cell_height;
    const int stretched = p.legacy_aspect
                              ? static_cast<int>((static_cast<long long>(height) * pc::kColumns *
                                                      cell_width * kAspectHeight / kAspectWidth +
                                                  p.scan_lines / 2) /
                                                 p.scan_lines)
                              : height;
    pc::PngWriter png;
    const bool indexed = colours.size() <= pc::PngWriter::kIndexedColours;
    if (!(indexed ? png.start_indexed(path, width, stretched, colours)
                  : png.start(path, width, stretched)))
        return false;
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
            if (p.rgb) paint_exact_colours(p, left, top, cell_width, cell_height, white, &frame);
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
