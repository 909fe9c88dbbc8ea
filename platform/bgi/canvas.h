// The drawing engine behind graphics.h: every setting of the graphics interface and every
// drawing operation, working on one 640x350 page of 4-bit colours. It knows nothing of the
// machine, so it can draw into any page (the tests give it their own).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/bgi/graphics.h"
#include "platform/video.h"

namespace pc::bgi {

using Page = GraphicsPage;

// Pixel value of the background: clearing and the 0 bits of fill patterns.
constexpr uint8_t kBackground = 0;

// An inclusive rectangle of screen pixels.
struct Rect {
    int left = 0, top = 0, right = kMaxX, bottom = kMaxY;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The user's pen: colour, pattern along the line, thickness, write mode.
struct Pen {
    uint8_t colour = kMaxColour;
    uint16_t pattern = 0xFFFF;  // bit 15 first
    int thickness = kThinLine;
    int mode = kCopyMode;
};

struct FillSettings {
    int style = kFillSolid;
    uint8_t colour = kMaxColour;
    std::array<uint8_t, 8> pattern{};  // bit 7 the leftmost pixel; aligned to the screen
};

class Canvas {
   public:
    // `bitmap_font`: 256 glyphs of 8 bytes, bit 7 the leftmost pixel.
    Canvas(Page& page, const uint8_t* bitmap_font);

    // The settings of a screen just opened (registered fonts stay registered).
    void reset();
    void register_font(int font);

    // --- settings: each returns a Result and changes nothing when it is not kOk ---
    int set_viewport(int left, int top, int right, int bottom, bool clip);
    int set_colour(int colour);
    int colour() const { return colour_; }
    int set_write_mode(int mode);
    int set_line_style(int style, uint16_t pattern, int thickness);
    int set_fill_style(int style, int colour);
    int set_fill_pattern(const std::array<uint8_t, 8>& pattern, int colour);
    // An unknown or unregistered font gives font 0 at size 1 and an error result.
    int set_text_style(int font, int direction, int char_size);
    int set_text_justify(int horiz, int vert);
    TextSettings text_settings() const { return text_; }

    // --- drawing, in viewport coordinates ---
    void move_to(int x, int y);
    void line_to(int x, int y);
    Point position() const { return position_; }
    void line(int x0, int y0, int x1, int y1);
    void rectangle(int left, int top, int right, int bottom);
    void bar(int left, int top, int right, int bottom);
    void circle(int x, int y, int radius);
    void arc(int x, int y, int start_angle, int end_angle, int radius);
    void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
    void fill_ellipse(int x, int y, int x_radius, int y_radius);
    void sector(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
    void pie_slice(int x, int y, int start_angle, int end_angle, int radius);
    void draw_polygon(std::span<const Point> points);
    void fill_polygon(std::span<const Point> points);
    int flood_fill(int x, int y, int border);
    void put_pixel(int x, int y, int colour);
    void text_at(int x, int y, std::string_view text);
    int text_height(std::string_view text) const;
    int text_width(std::string_view text) const;
    void clear_viewport();
    void clear_device();

    // --- images ---
    int get_image(int left, int top, int right, int bottom, std::span<uint8_t> image) const;
    int put_image(int x, int y, std::span<const uint8_t> image, int mode);

    // The vertical radius of a circle of `radius` on the EGA screen's pixels.
    static int aspect_y_radius(int radius);

   private:
    // Drawing into the page, absolute coordinates.
    uint8_t& at(int x, int y) { return page_[y * kGraphicsWidth + x]; }
    Rect clip_rect() const { return clip_ ? viewport_ : Rect{}; }
    void plot(int x, int y, uint8_t colour);  // copy, inside the clip rectangle only
    uint8_t fill_colour_at(int x, int y) const;
    void fill_span(int y, int x0, int x1);  // clipped, with the fill pattern

    // Outlines: in XOR mode every pixel of one outline is flipped once, however many of
    // its segments pass through it.
    void begin_outline(const Pen& pen);
    void segment(int x0, int y0, int x1, int y1);
    void end_outline();
    void outline_pixel(int x, int y);
    void polyline(std::span<const Point> points, bool close);

    // Ellipses, centre in absolute coordinates; angles in degrees anticlockwise from 3 o'clock.
    void elliptic_arc(int cx, int cy, int start, int end, int a, int b);
    void elliptic_sector(int cx, int cy, int start, int end, int a, int b);

    void bitmap_text(int x, int y, std::string_view text);
    void stroked_text(int x, int y, std::string_view text);

    Page& page_;
    const uint8_t* bitmap_font_;
    uint16_t registered_fonts_ = 0;  // bit n: stroked font n

    Rect viewport_;
    bool clip_ = true;
    uint8_t colour_ = kMaxColour;
    int write_mode_ = kCopyMode;
    uint16_t line_pattern_ = 0xFFFF;
    int thickness_ = kThinLine;
    FillSettings fill_;
    TextSettings text_;
    Point position_;

    Pen pen_;                      // of the outline being drawn
    std::vector<int> xor_pixels_;  // page offsets of an XOR outline
};

}  // namespace pc::bgi
