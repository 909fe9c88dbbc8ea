/*
 * Draws a whole frame into a rectangle of terminal cells through the chafa library, as sixels, as
 * a kitty image or as block characters. The constructor settles the path once, falling back to
 * blocks when the terminal description lacks the sequence that starts the wanted format. Each
 * draw() repacks the pixels, builds a fresh canvas, prints it to a string and appends that at the
 * right position. Nothing is compared with the previous frame, so each call emits the full
 * picture. It moves the cursor and changes the pen, so a CellWriter on the same terminal needs a
 * reset() afterwards.
 */
#include "platform/frontend/terminal/graphics_view.h"

#include <chafa.h>

namespace pc::term {
namespace {

constexpr char kKittyDeleteAll[] = "\x1b_Ga=d\x1b\\";
// A cell's pixels when the terminal does not tell: the VGA's 8x16 character box.
constexpr int kDefaultCellWidth = 8, kDefaultCellHeight = 16;
constexpr int kBytesPerPixel = 3;

ChafaPixelMode pixel_mode(PixelPath path) {
    switch (path) {
        case PixelPath::Sixel:
            return CHAFA_PIXEL_MODE_SIXELS;
        case PixelPath::Kitty:
            return CHAFA_PIXEL_MODE_KITTY;
        case PixelPath::Blocks:
            break;
    }
    return CHAFA_PIXEL_MODE_SYMBOLS;
}

void move_to(int x, int y, std::string& out) {
    out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
}

}  // namespace

GraphicsView::GraphicsView(PixelPath path, ColourDepth depth) : path_(path), depth_(depth) {
    gchar** environment = g_get_environ();
    info_ = chafa_term_db_detect(chafa_term_db_get_default(), environment);
    g_strfreev(environment);
    // Whatever the terminal's entry lacks comes from the generic one: the queries, not
    // the name, decide which path is taken.
    ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
    // Fills only the gaps, so sequences from the terminal's own entry win. This has to precede the
    // checks below, which would otherwise drop to blocks too readily.
    chafa_term_info_supplement(info_, fallback);
    chafa_term_info_unref(fallback);
    if (path_ == PixelPath::Sixel && !chafa_term_info_have_seq(info_, CHAFA_TERM_SEQ_BEGIN_SIXELS))
        path_ = PixelPath::Blocks;
    if (path_ == PixelPath::Kitty &&
        !chafa_term_info_have_seq(info_, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1))
        path_ = PixelPath::Blocks;
}

GraphicsView::~GraphicsView() {
    if (info_) chafa_term_info_unref(info_);
}

void GraphicsView::draw(const Frame& frame, int left, int top, int cols, int rows, int cell_width,
                        int cell_height, std::string& out) {
    if (frame.width <= 0 || frame.height <= 0 || cols <= 0 || rows <= 0) return;
    // Sized from the dimensions but filled from frame.pixels, so the frame must not hold more than
    // width * height pixels. The buffer is a member and keeps its memory between frames.
    rgb_.resize(static_cast<size_t>(frame.width) * frame.height * kBytesPerPixel);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        const uint32_t p = frame.pixels[i];
        rgb_[i * 3] = static_cast<uint8_t>(p >> 16);
        rgb_[i * 3 + 1] = static_cast<uint8_t>(p >> 8);
        rgb_[i * 3 + 2] = static_cast<uint8_t>(p);
    }

    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, cols, rows);
    chafa_canvas_config_set_cell_geometry(config, cell_width > 0 ? cell_width : kDefaultCellWidth,
                                          cell_height > 0 ? cell_height : kDefaultCellHeight);
    // The 240-colour mode leaves out the first 16 palette entries, as nearest_256() does.
    chafa_canvas_config_set_canvas_mode(config, depth_ == ColourDepth::TrueColour
                                                    ? CHAFA_CANVAS_MODE_TRUECOLOR
                                                    : CHAFA_CANVAS_MODE_INDEXED_240);
    chafa_canvas_config_set_pixel_mode(config, pixel_mode(path_));
    chafa_canvas_config_set_optimizations(config, CHAFA_OPTIMIZATION_REUSE_ATTRIBUTES);
    ChafaSymbolMap* symbols = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(
        symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
    chafa_canvas_config_set_symbol_map(config, symbols);

    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb_.data(), frame.width, frame.height,
                                 frame.width * kBytesPerPixel);
    GString* printed = chafa_canvas_print(canvas, info_);
    // A view into memory that `printed` owns, so the string may be freed only after its last use
    // below.
    const std::string_view text(printed->str, printed->len);

    out += "\x1b[0m";
    if (path_ == PixelPath::Blocks) {
        // One row at a time, each from its own first cell.
        size_t start = 0;
        // The newlines between rows are dropped: sent as they are, they would not return to column
        // `left` and could scroll the screen at the bottom. With left 10 and top 2, the second row
        // starts with ESC[4;11H.
        for (int row = 0; row < rows && start <= text.size(); ++row) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            move_to(left, top + row, out);
            out += text.substr(start, end - start);
            start = end + 1;
        }
    } else {
        // Kitty images stay on the screen until deleted, so the previous one goes first instead of
        // piling up under the new one.
        if (path_ == PixelPath::Kitty) erase(out);
        move_to(left, top, out);
        out += text;
    }
    out += "\x1b[0m";

    g_string_free(printed, TRUE);
    chafa_canvas_unref(canvas);
    chafa_symbol_map_unref(symbols);
    chafa_canvas_config_unref(config);
}

// Appends nothing for sixels and blocks, whose picture goes away when the cells are overwritten or
// cleared.
void GraphicsView::erase(std::string& out) const {
    if (path_ == PixelPath::Kitty) out += kKittyDeleteAll;
}

}  // namespace pc::term
