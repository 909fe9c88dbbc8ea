// The graphics interface: the EGA/VGA screen driver and the nine stroked fonts the program
// carries, drawing into page 0 of the machine's EGA framebuffer (640x350, 16 colours, two
// pages). Coordinates are relative to the viewport; calls that can fail leave their result
// for error_result().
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

// Results of the calls that can fail (error_result).
enum Result : int {
    kOk = 0,
    kNotOpened = -1,     // graphics not opened
    kFileNotFound = -3,  // driver not registered
    kBadDriver = -4,
    kFontNotRegistered = -8,  // stroked font not registered
    kBadMode = -10,
    kError = -11,  // a value out of range
    kBadFontNumber = -14,
};

// Adapters (detect_adapter) and drivers (open_graphics).
enum Driver : int {
    kDetect = 0,
    kCga = 1,
    kMcga = 2,
    kEga = 3,
    kVga = 9,
};

// Modes of the EGA and VGA drivers.
enum Mode : int {
    kEga640x350 = 1,  // 640x350, 16 colours, 2 pages
    kVga640x480 = 2,  // 640x480, 16 colours, 1 page
};

// The screen drivers the program carries.
enum class ScreenDriver { kEgaVga };

enum LineStyle : int {
    kLineSolid = 0,
    kLineDotted = 1,
    kLineDashDot = 2,
    kLineDashed = 3,
    kLineUserPattern = 4,  // the 16-bit user pattern
};

enum LineThickness : int {
    kThinLine = 1,
    kThickLine = 3,
};

// Write modes of lines, rectangles and polygon outlines.
enum WriteMode : int {
    kCopyMode = 0,
    kXorMode = 1,
};

enum FillPattern : int {
    kFillBackground = 0,  // background colour
    kFillSolid = 1,
    kFillHorizontal = 2,      // ---
    kFillSlashThin = 3,       // ///
    kFillSlashThick = 4,      // /// thick
    kFillBackslashThick = 5,  // \\\ thick
    kFillBackslashThin = 6,   // \\\ light
    kFillGrid = 7,            // light hatch
    kFillCrossHatch = 8,      // heavy cross hatch
    kFillInterleave = 9,
    kFillSparseDots = 10,
    kFillDenseDots = 11,
    kFillUserPattern = 12,  // set_fill_pattern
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
    kHorizontal = 0,
    kVertical = 1,  // rotated a quarter turn anticlockwise, read from the bottom up
};

enum TextJustify : int {
    kAlignLeft = 0,
    kAlignCentre = 1,
    kAlignRight = 2,
    kAlignBottom = 0,
    kAlignTop = 2,
};

enum PutMode : int {
    kPutCopy = 0,
    kPutXor = 1,
    kPutOr = 2,
    kPutAnd = 3,
    kPutNot = 4,
};

struct Point {
    int x = 0, y = 0;
};

struct TextSettings {
    int font = kDefaultFont;
    int direction = kHorizontal;
    int char_size = 1;
    int horiz = kAlignLeft;
    int vert = kAlignTop;
};

// --- driver, fonts, opening and closing ---
// Registration of carried data: the driver or font number, or a negative Result.
int register_driver(ScreenDriver driver);
int register_font(int font);
// The adapter present: always a VGA in its high mode.
void detect_adapter(int& driver, int& mode);
// Opens the screen (only the EGA driver in kEga640x350): video mode 10h, every setting reset.
void open_graphics(int driver, int mode);
// Back to the text mode that was on before open_graphics.
void close_graphics();
// The result of the last call that could fail, then kOk again.
int error_result();

// --- state: a value out of range changes nothing and fails with kError ---
// The viewport must lie on the screen, corners in order; the position goes to its origin.
void set_viewport(int left, int top, int right, int bottom, bool clip);
int max_x();
int max_y();
void set_colour(int colour);  // 0..15
int get_colour();
void set_write_mode(int mode);
// `pattern` counts for kLineUserPattern only; thickness kThinLine or kThickLine.
void set_line_style(int style, uint16_t pattern, int thickness);
void set_fill_style(int pattern, int colour);  // kFillBackground..kFillDenseDots
// Eight rows, bit 7 the leftmost pixel; the fill style becomes kFillUserPattern.
void set_fill_pattern(const std::array<uint8_t, 8>& pattern, int colour);
// Sizes 1..10 (above 10 draw at 10; 0 is the natural size of a stroked font). A font that
// is unknown (kBadFontNumber) or not registered (kFontNotRegistered) gives font 0 at size 1.
void set_text_style(int font, int direction, int char_size);
void set_text_justify(int horiz, int vert);
TextSettings get_text_settings();
// Palette entries 0..15 take EGA colour values 0..63; set_whole_palette leaves entries with a
// negative value unchanged.
void set_palette(int entry, int value);
void set_whole_palette(const std::array<int8_t, kPaletteSize>& values);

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
void draw_polygon(std::span<const Point> points);  // open: close it by repeating the first
void fill_polygon(std::span<const Point> points);  // closed; filled, then outlined
void flood_fill(int x, int y, int border);         // border 0..15
void put_pixel(int x, int y, int colour);          // the low four bits of the colour
// At (x, y) by the justification; bitmap glyphs that do not fit the clip are left out.
void text_at(int x, int y, std::string_view text);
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
