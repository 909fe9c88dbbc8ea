// The settings of the graphics interface: viewport, colour, styles, text settings, current
// position; and the whole-area operations that follow the viewport.
#include <algorithm>

#include "platform/bgi/canvas.h"
#include "platform/bgi/patterns.h"

namespace pc::bgi {

namespace {

bool is_colour(int colour) {
    return colour >= 0 && colour <= kMaxColour;
}

}  // namespace

// Starts with every drawing setting at its default. bitmap_font must point at eight bytes per
// character code, since bitmap_text reads glyph c at offset c * 8.
Canvas::Canvas(Page& page, const uint8_t* bitmap_font) : page_(page), bitmap_font_(bitmap_font) {
    reset();
}

// Leaves the page's pixels and the set of registered fonts alone, so a font registered earlier
// stays usable after a reset.
void Canvas::reset() {
    viewport_ = Rect{};
    clip_ = true;
    colour_ = kMaxColour;
    write_mode_ = kCopyMode;
    line_pattern_ = kLinePatterns[kLineSolid];
    thickness_ = kThinLine;
    fill_ = FillSettings{kFillSolid, kMaxColour, kFillPatterns[kFillSolid]};
    text_ = TextSettings{};
    position_ = Point{};
}

void Canvas::register_font(int font) {
    // Font n owns bit n, the bit set_text_style tests: registering font 3 sets 0x08.
    registered_fonts_ |= 1u << font;
}

int Canvas::set_viewport(int left, int top, int right, int bottom, bool clip) {
    // Checked before anything is stored, so a rejected call keeps the old viewport. clear_viewport
    // writes without clipping and depends on these bounds.
    if (left < 0 || top < 0 || right > kMaxX || bottom > kMaxY || left > right || top > bottom)
        return kError;
    viewport_ = Rect{left, top, right, bottom};
    clip_ = clip;
    position_ = Point{};
    return kOk;
}

int Canvas::set_colour(int colour) {
    if (!is_colour(colour)) return kError;
    colour_ = static_cast<uint8_t>(colour);
    return kOk;
}

int Canvas::set_write_mode(int mode) {
    if (mode != kCopyMode && mode != kXorMode) return kError;
    write_mode_ = mode;
    return kOk;
}

int Canvas::set_line_style(int style, uint16_t pattern, int thickness) {
    if (style < kLineSolid || style > kLineUserPattern) return kError;
    if (thickness != kThinLine && thickness != kThickLine) return kError;
    // The caller's pattern counts for the user style alone; the other styles take theirs from the
    // table.
    line_pattern_ = style == kLineUserPattern ? pattern : kLinePatterns[style];
    thickness_ = thickness;
    return kOk;
}

int Canvas::set_fill_style(int style, int colour) {
    // The user style is refused here because it has no pattern to look up; set_fill_pattern
    // selects it together with its pattern.
    if (style < kFillBackground || style >= kFillUserPattern || !is_colour(colour)) return kError;
    fill_ = FillSettings{style, static_cast<uint8_t>(colour), kFillPatterns[style]};
    return kOk;
}

int Canvas::set_fill_pattern(const std::array<uint8_t, 8>& pattern, int colour) {
    if (!is_colour(colour)) return kError;
    fill_ = FillSettings{kFillUserPattern, static_cast<uint8_t>(colour), pattern};
    return kOk;
}

int Canvas::set_text_style(int font, int direction, int char_size) {
    constexpr int kMaxCharSize = 10;
    if (direction != kHorizontal && direction != kVertical) return kError;
    if (char_size < 0) return kError;
    // Stored before the font is checked: a call with a bad or unregistered font still changes the
    // direction, and falls back to the default font at size 1. A bad direction or a negative size
    // changes nothing.
    text_.direction = direction;
    if (font < kDefaultFont || font > kStrokedFonts) {
        text_.font = kDefaultFont;
        text_.char_size = 1;
        return kBadFontNumber;
    }
    // The range check above has to come first, as it keeps the shift count valid.
    if (font != kDefaultFont && !(registered_fonts_ & (1u << font))) {
        text_.font = kDefaultFont;
        text_.char_size = 1;
        return kFontNotRegistered;
    }
    text_.font = font;
    // A size of 12 becomes 10, the last entry of the stroked fonts' magnification table. Size 0 is
    // stored as it is and resolved when text is measured or drawn.
    text_.char_size = std::min(char_size, kMaxCharSize);
    return kOk;
}

int Canvas::set_text_justify(int horiz, int vert) {
    // text_at uses both values as indexes into three-entry shift tables, so nothing outside the
    // range may be stored.
    if (horiz < kAlignLeft || horiz > kAlignRight || vert < kAlignBottom || vert > kAlignTop)
        return kError;
    text_.horiz = horiz;
    text_.vert = vert;
    return kOk;
}

void Canvas::move_to(int x, int y) {
    position_ = Point{x, y};
}

void Canvas::line_to(int x, int y) {
    line(position_.x, position_.y, x, y);
    // The position moves to the requested end even when clipping cut the line short or hid it.
    position_ = Point{x, y};
}

void Canvas::put_pixel(int x, int y, int colour) {
    // The 4-bit planes keep the low bits of any colour.
    plot(viewport_.left + x, viewport_.top + y, static_cast<uint8_t>(colour & kMaxColour));
}

// Takes screen coordinates, already offset by the viewport, and overwrites the pixel whatever the
// write mode.
void Canvas::plot(int x, int y, uint8_t colour) {
    if (clip_rect().contains(x, y)) at(x, y) = colour;
}

void Canvas::clear_viewport() {
    // Both edges are inclusive, hence the + 1: columns 10 to 19 are 10 pixels.
    for (int y = viewport_.top; y <= viewport_.bottom; ++y)
        std::fill_n(&at(viewport_.left, y), viewport_.right - viewport_.left + 1, kBackground);
    position_ = Point{};
}

void Canvas::clear_device() {
    // Clears the whole page, not just the viewport, which itself stays set.
    page_.fill(kBackground);
    position_ = Point{};
}

}  // namespace pc::bgi
