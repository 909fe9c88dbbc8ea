// The graphics interface: the EGA/VGA screen driver and the nine stroked fonts the program
// carries, drawing into page 0 of the machine's EGA framebuffer (640x350, 16 colours, two
// pages). Coordinates are relative to the viewport; calls that can fail leave their result
// for graph_result().
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace pc::bgi {

constexpr int kMaxX = 639;
constexpr int kMaxY = 349;
constexpr int kMaxColour = 15;
constexpr int kPaletteSize = 16;
constexpr int kMaxPaletteValue = 63;  // the 64 EGA colours, bits rgbRGB

// Results of the calls that can fail (graph_result).
enum Result : int {
    kOk = 0,
    kNoInitGraph = -1,   // graphics not opened
    kFileNotFound = -3,  // driver not registered
    kInvalidDriver = -4,
    kFontNotFound = -8,  // stroked font not registered
    kInvalidMode = -10,
    kError = -11,  // a value out of range
    kInvalidFontNum = -14,
};

// Adapters (detect_graph) and drivers (init_graph).
enum Driver : int {
    kDetect = 0,
    kCga = 1,
    kMcga = 2,
    kEga = 3,
    kVga = 9,
};

// Modes of the EGA and VGA drivers.
enum Mode : int {
    kEgaHi = 1,  // 640x350, 16 colours, 2 pages
    kVgaHi = 2,  // 640x480, 16 colours, 1 page
};

// The screen drivers the program carries.
enum class ScreenDriver { kEgaVga };

enum LineStyle : int {
    kSolidLine = 0,
    kDottedLine = 1,
    kCenterLine = 2,
    kDashedLine = 3,
    kUserBitLine = 4,  // the 16-bit user pattern
};

enum LineThickness : int {
    kNormWidth = 1,
    kThickWidth = 3,
};

// Write modes of lines, rectangles and polygon outlines.
enum WriteMode : int {
    kCopyMode = 0,
    kXorMode = 1,
};

enum FillPattern : int {
    kEmptyFill = 0,  // background colour
    kSolidFill = 1,
    kLineFill = 2,       // ---
    kLtSlashFill = 3,    // ///
    kSlashFill = 4,      // /// thick
    kBkSlashFill = 5,    // \\\ thick
    kLtBkSlashFill = 6,  // \\\ light
    kHatchFill = 7,      // light hatch
    kXHatchFill = 8,     // heavy cross hatch
    kInterleaveFill = 9,
    kWideDotFill = 10,
    kCloseDotFill = 11,
    kUserFill = 12,  // set_fill_pattern
};

enum Font : int {
    kDefaultFont = 0,  // the 8x8 bitmap font
    kTriplexFont = 1,
    kSmallFont = 2,
    kSansSerifFont = 3,
    kGothicFont = 4,
    kScriptFont = 5,
    kSimplexFont = 6,
    kTriplexScriptFont = 7,
    kComplexFont = 8,
    kEuropeanFont = 9,
};
constexpr int kStrokedFonts = 9;

enum TextDirection : int {
    kHorizDir = 0,
    kVertDir = 1,  // rotated a quarter turn anticlockwise, read from the bottom up
};

enum TextJustify : int {
    kLeftText = 0,
    kCenterText = 1,
    kRightText = 2,
    kBottomText = 0,
    kTopText = 2,
};

enum PutMode : int {
    kCopyPut = 0,
    kXorPut = 1,
    kOrPut = 2,
    kAndPut = 3,
    kNotPut = 4,
};

struct Point {
    int x = 0, y = 0;
};

struct TextSettings {
    int font = kDefaultFont;
    int direction = kHorizDir;
    int char_size = 1;
    int horiz = kLeftText;
    int vert = kTopText;
};

// --- driver, fonts, opening and closing ---
// Registration of carried data: the driver or font number, or a negative Result.
int register_driver(ScreenDriver driver);
int register_font(int font);
// The adapter present: always a VGA in its high mode.
void detect_graph(int& driver, int& mode);
// Opens the screen (only the EGA driver in kEgaHi): video mode 10h, every setting reset.
void init_graph(int driver, int mode);
// Back to the text mode that was on before init_graph.
void close_graph();
// The result of the last call that could fail, then kOk again.
int graph_result();

// --- state: a value out of range changes nothing and fails with kError ---
// The viewport must lie on the screen, corners in order; the position goes to its origin.
void set_viewport(int left, int top, int right, int bottom, bool clip);
int get_max_x();
int get_max_y();
void set_colour(int colour);  // 0..15
int get_colour();
void set_write_mode(int mode);
// `pattern` counts for kUserBitLine only; thickness kNormWidth or kThickWidth.
void set_line_style(int style, uint16_t pattern, int thickness);
void set_fill_style(int pattern, int colour);  // kEmptyFill..kCloseDotFill
// Eight rows, bit 7 the leftmost pixel; the fill style becomes kUserFill.
void set_fill_pattern(const std::array<uint8_t, 8>& pattern, int colour);
// Sizes 1..10 (above 10 draw at 10; 0 is the natural size of a stroked font). A font that
// is unknown (kInvalidFontNum) or not registered (kFontNotFound) gives font 0 at size 1.
void set_text_style(int font, int direction, int char_size);
void set_text_justify(int horiz, int vert);
TextSettings get_text_settings();
// Palette entries 0..15 take EGA colour values 0..63; set_all_palette leaves entries with a
// negative value unchanged.
void set_palette(int entry, int value);
void set_all_palette(const std::array<int8_t, kPaletteSize>& values);

// --- drawing, clipped to the viewport when its clip is on, else to the screen ---
// Lines, rectangles and polygon outlines use the colour, line style and write mode;
// circles, arcs and the outlines of ellipses, sectors and pie slices are solid and copied,
// in the line thickness. Angles are degrees anticlockwise from 3 o'clock.
void move_to(int x, int y);
void line_to(int x, int y);
void line(int x0, int y0, int x1, int y1);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);  // filled, no outline
// Circles and pie slices have their vertical radius shortened to radius * 7750 / 10000.
void circle(int x, int y, int radius);
void arc(int x, int y, int start_angle, int end_angle, int radius);
void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
void fill_ellipse(int x, int y, int x_radius, int y_radius);
void sector(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
void pie_slice(int x, int y, int start_angle, int end_angle, int radius);
void draw_poly(std::span<const Point> points);  // open: close it by repeating the first
void fill_poly(std::span<const Point> points);  // closed; filled, then outlined
void flood_fill(int x, int y, int border);      // border 0..15
void put_pixel(int x, int y, int colour);       // the low four bits of the colour
// At (x, y) by the justification; bitmap glyphs that do not fit the clip are left out.
void out_text_xy(int x, int y, std::string_view text);
int text_height(std::string_view text);
int text_width(std::string_view text);
void clear_viewport();
void clear_device();

// --- images ---
// Bytes a stored image of the region needs; 0 when that is above 65535 or the corners are
// reversed.
unsigned image_size(int left, int top, int right, int bottom);
// Stores the region into `image` (at least image_size bytes).
void get_image(int left, int top, int right, int bottom, std::span<uint8_t> image);
// Draws a stored image with its top-left corner at (x, y): nothing when it would pass the
// left, top or right edge of the screen, cut at its bottom edge. An image shorter than its
// header says fails with kError.
void put_image(int x, int y, std::span<const uint8_t> image, int mode);

}  // namespace pc::bgi
