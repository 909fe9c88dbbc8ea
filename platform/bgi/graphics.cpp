// The graphics interface over the machine: registration, opening and closing the EGA
// screen, the error result, and every operation handed to the drawing engine.
#include "platform/bgi/graphics.h"

#include "platform/bgi/interface.h"
#include "platform/video.h"

namespace pc::bgi {

// The state is built on the first call, so its canvas is bound to page 0 and the 8-row ROM font
// before anything here uses it. It lives until the program ends, across any number of openings and
// closings.
Interface& interface() {
    static Interface state{Canvas(graphics_page(0), rom_font(8))};
    return state;
}

// A refused call overwrites whatever result was still waiting to be read.
bool ready() {
    if (interface().open) return true;
    interface().result = kNotOpened;
    return false;
}

// Success is not stored, so an earlier failure survives later good calls until it is read:
// flood_fill with border 16 leaves kError, and a following one with border 15 does not erase it.
void note(int result) {
    if (result != kOk) interface().result = result;
}

namespace {

// Runs a drawing or setting call on the open screen.
template <typename Call>
void on_screen(Call call) {
    // On a closed screen the call is dropped, not queued: the canvas keeps its settings and only
    // kNotOpened remains.
    if (ready()) call(interface().canvas);
}

}  // namespace

int register_driver(ScreenDriver driver) {
    switch (driver) {
        case ScreenDriver::kEgaVga:
            interface().driver_registered = true;
            return kEga;
    }
    // Reached only by a value that is not one of the enumerators. The code is both returned and
    // left for error_result().
    note(kBadDriver);
    return kBadDriver;
}

int register_font(int font) {
    // Font 0 is refused as well, since it is built in and needs no registration; 1 to 9 pass.
    if (font <= kDefaultFont || font > kStrokedFonts) {
        note(kBadFontNumber);
        return kBadFontNumber;
    }
    // This goes to the canvas without ready(), so fonts can be registered before the screen is
    // opened.
    interface().canvas.register_font(font);
    return font;
}

void detect_adapter(int& driver, int& mode) {
    driver = kVga;
    mode = kVga640x480;
}

// The EGA driver in its 640x350 mode is the only screen this machine shows.
void open_graphics(int driver, int mode) {
    Interface& state = interface();
    if (!state.driver_registered) {
        state.result = kFileNotFound;
        return;
    }
    // These three drivers are known, but only kEga gets past the next check: kCga ends here with
    // kBadDriver, while kDetect or kVga gives kBadMode whatever the mode.
    if (driver != kEga && driver != kVga && driver != kDetect) {
        state.result = kBadDriver;
        return;
    }
    if (driver != kEga || mode != kEga640x350) {
        state.result = kBadMode;
        return;
    }
    // Opening an already open screen must not save the mode again, or close_graphics() would
    // return to the graphics mode instead of the earlier one.
    if (!state.open) state.previous_mode = video_mode();
    set_video_mode(kEgaMode);
    state.canvas.reset();
    state.canvas.clear_device();
    state.open = true;
    // Assigned directly because note() ignores kOk; a successful opening thus discards any older
    // failure.
    state.result = kOk;
}

void close_graphics() {
    Interface& state = interface();
    // Without an opening there is no saved mode to restore, so a second close does nothing.
    // Registrations stay, and the screen can be opened again.
    if (!state.open) return;
    state.open = false;
    set_video_mode(state.previous_mode);
}

// The value is copied before the reset, so a second call in a row returns kOk.
int error_result() {
    const int result = interface().result;
    interface().result = kOk;
    return result;
}

void set_viewport(int left, int top, int right, int bottom, bool clip) {
    on_screen([&](Canvas& c) { note(c.set_viewport(left, top, right, bottom, clip)); });
}
int max_x() {
    return kMaxX;
}
int max_y() {
    return kMaxY;
}
void set_colour(int colour) {
    on_screen([&](Canvas& c) { note(c.set_colour(colour)); });
}
// Queries skip ready(): they answer from the canvas even while the screen is closed, and record no
// error.
int get_colour() {
    return interface().canvas.colour();
}
void set_write_mode(int mode) {
    on_screen([&](Canvas& c) { note(c.set_write_mode(mode)); });
}
void set_line_style(int style, uint16_t pattern, int thickness) {
    on_screen([&](Canvas& c) { note(c.set_line_style(style, pattern, thickness)); });
}
void set_fill_style(int pattern, int colour) {
    on_screen([&](Canvas& c) { note(c.set_fill_style(pattern, colour)); });
}
void set_fill_pattern(const std::array<uint8_t, 8>& pattern, int colour) {
    on_screen([&](Canvas& c) { note(c.set_fill_pattern(pattern, colour)); });
}
void set_text_style(int font, int direction, int char_size) {
    on_screen([&](Canvas& c) { note(c.set_text_style(font, direction, char_size)); });
}
void set_text_justify(int horiz, int vert) {
    on_screen([&](Canvas& c) { note(c.set_text_justify(horiz, vert)); });
}
TextSettings get_text_settings() {
    return interface().canvas.text_settings();
}

// Drawing calls whose canvas method returns nothing can fail in one way only, with kNotOpened.
void move_to(int x, int y) {
    on_screen([&](Canvas& c) { c.move_to(x, y); });
}
void line_to(int x, int y) {
    on_screen([&](Canvas& c) { c.line_to(x, y); });
}
void line(int x0, int y0, int x1, int y1) {
    on_screen([&](Canvas& c) { c.line(x0, y0, x1, y1); });
}
void rectangle(int left, int top, int right, int bottom) {
    on_screen([&](Canvas& c) { c.rectangle(left, top, right, bottom); });
}
void bar(int left, int top, int right, int bottom) {
    on_screen([&](Canvas& c) { c.bar(left, top, right, bottom); });
}
void circle(int x, int y, int radius) {
    on_screen([&](Canvas& c) { c.circle(x, y, radius); });
}
void arc(int x, int y, int start_angle, int end_angle, int radius) {
    on_screen([&](Canvas& c) { c.arc(x, y, start_angle, end_angle, radius); });
}
void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
    on_screen([&](Canvas& c) { c.ellipse(x, y, start_angle, end_angle, x_radius, y_radius); });
}
void fill_ellipse(int x, int y, int x_radius, int y_radius) {
    on_screen([&](Canvas& c) { c.fill_ellipse(x, y, x_radius, y_radius); });
}
void sector(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
    on_screen([&](Canvas& c) { c.sector(x, y, start_angle, end_angle, x_radius, y_radius); });
}
void pie_slice(int x, int y, int start_angle, int end_angle, int radius) {
    on_screen([&](Canvas& c) { c.pie_slice(x, y, start_angle, end_angle, radius); });
}
void draw_polygon(std::span<const Point> points) {
    on_screen([&](Canvas& c) { c.draw_polygon(points); });
}
void fill_polygon(std::span<const Point> points) {
    on_screen([&](Canvas& c) { c.fill_polygon(points); });
}
// Only a border outside 0..15 is noted. A start point outside the clip rectangle or on the border
// colour fills nothing and counts as success.
void flood_fill(int x, int y, int border) {
    on_screen([&](Canvas& c) { note(c.flood_fill(x, y, border)); });
}
void put_pixel(int x, int y, int colour) {
    on_screen([&](Canvas& c) { c.put_pixel(x, y, colour); });
}
void text_at(int x, int y, std::string_view text) {
    on_screen([&](Canvas& c) { c.text_at(x, y, text); });
}
int text_height(std::string_view text) {
    return interface().canvas.text_height(text);
}
int text_width(std::string_view text) {
    return interface().canvas.text_width(text);
}
void clear_viewport() {
    on_screen([&](Canvas& c) { c.clear_viewport(); });
}
void clear_device() {
    on_screen([&](Canvas& c) { c.clear_device(); });
}

// When this fails, whether by a closed screen, a bad region or a short buffer, `image` keeps its
// old bytes, so check error_result() before using it.
void get_image(int left, int top, int right, int bottom, std::span<uint8_t> image) {
    on_screen([&](Canvas& c) { note(c.get_image(left, top, right, bottom, image)); });
}
// An image dropped for crossing the left, top or right edge leaves no error; an unknown mode or
// too few bytes does.
void put_image(int x, int y, std::span<const uint8_t> image, int mode) {
    on_screen([&](Canvas& c) { note(c.put_image(x, y, image, mode)); });
}

}  // namespace pc::bgi
