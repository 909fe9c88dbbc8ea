// Text: the 8x8 bitmap font at sizes 1-10 and the nine stroked fonts, horizontal or turned
// a quarter anticlockwise, placed by the justification around the given point.
#include <array>
#include <utility>

#include "platform/bgi/canvas.h"
#include "platform/bgi/stroked_font.h"

namespace pc::bgi {

namespace {

constexpr int kBitmapCell = 8;  // the bitmap font's glyphs are 8x8 pixels

// Magnification of the stroked fonts by character size; size 4 is the natural size, and so
// is size 0.
constexpr std::array<std::pair<int, int>, 11> kStrokedSizes = {{
    {1, 1},
    {3, 5},
    {2, 3},
    {3, 4},
    {1, 1},
    {4, 3},
    {5, 3},
    {2, 1},
    {5, 2},
    {3, 1},
    {4, 1},
}};

int bitmap_size(int char_size) {
    return char_size < 1 ? 1 : char_size;
}

// Design units to pixels, rounded to the nearest.
struct Scale {
    int64_t num, den;
    int operator()(int64_t units) const {
        const int64_t n = 2 * units * num + den, d = 2 * den;
        return static_cast<int>(n >= 0 ? n / d : -((-n + d - 1) / d));
    }
};

const StrokedFont& stroked_font(int font) {
    return kStrokedFontData[font - 1];
}

Scale stroked_scale(const TextSettings& text) {
    const StrokedFont& f = stroked_font(text.font);
    const auto [num, den] = kStrokedSizes[text.char_size];
    return Scale{int64_t{f.scale_num} * num, int64_t{f.scale_den} * den};
}

const StrokedGlyph* glyph_of(const StrokedFont& font, char c) {
    const int code = static_cast<unsigned char>(c) - kFirstStrokedChar;
    return code >= 0 && code < kStrokedGlyphs ? &font.glyphs[code] : nullptr;
}

// Sum of the advances of the glyphs, in design units.
int64_t stroked_advance(const StrokedFont& font, std::string_view text) {
    int64_t units = 0;
    for (char c : text)
        if (const StrokedGlyph* g = glyph_of(font, c)) units += g->width;
    return units;
}

}  // namespace

int Canvas::text_width(std::string_view text) const {
    if (text_.font == kDefaultFont)
        return static_cast<int>(text.size()) * kBitmapCell * bitmap_size(text_.char_size);
    return stroked_scale(text_)(stroked_advance(stroked_font(text_.font), text));
}

int Canvas::text_height(std::string_view) const {
    if (text_.font == kDefaultFont) return kBitmapCell * bitmap_size(text_.char_size);
    const StrokedFont& f = stroked_font(text_.font);
    return stroked_scale(text_)(f.cap + f.descent);
}

// The text's box is text_width long and text_height high along the writing; the
// justification puts its left, centre or right and its bottom, centre or top on (x, y).
void Canvas::text_at(int x, int y, std::string_view text) {
    const int along = text_width(text), across = text_height(text);
    const bool vertical = text_.direction == kVertical;
    const int w = vertical ? across : along, h = vertical ? along : across;
    const int shift_x[] = {0, w / 2, w - 1};
    const int shift_y[] = {h - 1, h / 2, 0};
    const int left = viewport_.left + x - shift_x[text_.horiz];
    const int top = viewport_.top + y - shift_y[text_.vert];
    if (text_.font == kDefaultFont)
        bitmap_text(left, top, text);
    else
        stroked_text(left, top, text);
}

// A glyph is drawn only when its whole cell lies inside the clip rectangle.
void Canvas::bitmap_text(int left, int top, std::string_view text) {
    const int size = bitmap_size(text_.char_size);
    const int cell = kBitmapCell * size;
    const bool vertical = text_.direction == kVertical;
    const int bottom = top + static_cast<int>(text.size()) * cell - 1;
    const Rect clip = clip_rect();
    for (size_t i = 0; i < text.size(); ++i) {
        const int offset = static_cast<int>(i) * cell;
        const int cell_x = vertical ? left : left + offset;
        const int cell_y = vertical ? bottom - offset - cell + 1 : top;
        if (!clip.contains(cell_x, cell_y) || !clip.contains(cell_x + cell - 1, cell_y + cell - 1))
            continue;
        const uint8_t* glyph = bitmap_font_ + static_cast<unsigned char>(text[i]) * kBitmapCell;
        for (int row = 0; row < kBitmapCell; ++row) {
            for (int col = 0; col < kBitmapCell; ++col) {
                if (!(glyph[row] & (0x80 >> col))) continue;
                // Turned text: the glyph's top row lies at the left, its left column at
                // the bottom.
                const int bx = vertical ? cell_x + row * size : cell_x + col * size;
                const int by = vertical ? cell_y + cell - (col + 1) * size : cell_y + row * size;
                for (int dy = 0; dy < size; ++dy) std::fill_n(&at(bx, by + dy), size, colour_);
            }
        }
    }
}

// Strokes are solid one-pixel lines in the current colour, cut at the clip rectangle.
void Canvas::stroked_text(int left, int top, std::string_view text) {
    const StrokedFont& font = stroked_font(text_.font);
    const Scale scale = stroked_scale(text_);
    const int baseline = scale(font.cap);
    const bool vertical = text_.direction == kVertical;
    const int bottom = top + text_width(text) - 1;
    // Design point (units from the pen position) to the screen.
    auto place = [&](int64_t pen, int gx, int gy) {
        const int along = scale(pen + gx), up = scale(gy);
        return vertical ? Point{left + baseline - up, bottom - along}
                        : Point{left + along, top + baseline - up};
    };
    begin_outline(Pen{colour_, 0xFFFF, kThinLine, kCopyMode});
    int64_t pen = 0;
    for (char c : text) {
        const StrokedGlyph* g = glyph_of(font, c);
        if (!g) continue;
        const int8_t* p = font.points + 2 * g->first;
        bool down = false;
        Point last;
        for (int i = 0; i < g->count; ++i, p += 2) {
            if (p[0] == kPenUp) {
                down = false;
                continue;
            }
            const Point next = place(pen, p[0], p[1]);
            const bool lone = !down && (i + 1 == g->count || p[2] == kPenUp);
            if (down || lone)
                segment(down ? last.x : next.x, down ? last.y : next.y, next.x, next.y);
            last = next;
            down = true;
        }
        pen += g->width;
    }
    end_outline();
}

}  // namespace pc::bgi
