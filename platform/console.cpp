/*
 * Keeps a text console inside a window of the machine's text buffer, writing character and
 * attribute bytes directly into it. Printed text runs from print through put_text to put_char,
 * which handles the control codes, wraps and scrolls. The window and attribute are static state
 * here, while the cursor belongs to the screen. Callers pass 1-based coordinates and the window is
 * held 0-based. Calls that draw in the window refit it first, because the screen may have lost
 * rows since; the cell and block calls address the whole screen instead.
 */
#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/speaker.h"

namespace pc {
namespace {

constexpr uint8_t kBell = 7, kBackspace = 8, kLineFeed = 10, kCarriageReturn = 13;
constexpr uint8_t kDefaultAttr = 0x07;

// The console's own state: the window in screen coordinates (0-based, inclusive) and the
// attribute. The cursor is the hardware cursor.
struct Console {
    int left = 0, top = 0, right = kColumns - 1, bottom = kRows - 1;
    uint8_t attr = kDefaultAttr;
};
Console con;

Screen& screen() {
    return machine().screen;
}

// Takes 0-based screen coordinates and checks neither, so callers must have bounded them already.
void store(int x, int y, uint8_t c, uint8_t a) {
    uint8_t* cell = &screen().text[static_cast<size_t>((y * kColumns + x) * 2)];
    cell[0] = c;
    cell[1] = a;
}

void blank_rows(int from, int to) {
    for (int y = from; y <= to; ++y)
        for (int x = con.left; x <= con.right; ++x) store(x, y, ' ', con.attr);
}

// Rows are copied from the top down, so each is read before it is overwritten. Columns outside the
// window stay put, and a window of one row is simply blanked.
void scroll_window_up() {
    uint8_t* text = screen().text.data();
    const size_t width = static_cast<size_t>(con.right - con.left + 1) * 2;
    for (int y = con.top; y < con.bottom; ++y)
        std::memmove(text + (y * kColumns + con.left) * 2,
                     text + ((y + 1) * kColumns + con.left) * 2, width);
    blank_rows(con.bottom, con.bottom);
}

// The column is left alone: a bare line feed moves straight down, and a wrap resets the column
// itself.
void new_line(Screen& s) {
    if (s.cursor_y < con.bottom)
        ++s.cursor_y;
    else
        scroll_window_up();
}

// A mode set that left fewer rows than the window has: the whole screen is the window.
void fit_window() {
    // Columns are reset along with rows. With the bottom at row 42 and a change to 25 rows, 42 >=
    // 25 makes the window rows 0 to 24; a window that still fits is kept.
    if (con.bottom >= screen_rows()) {
        con.left = con.top = 0;
        con.right = kColumns - 1;
        con.bottom = screen_rows() - 1;
    }
}

bool fits_screen(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= kColumns && bottom <= screen_rows() && left <= right &&
           top <= bottom;
}

}  // namespace

int screen_rows() {
    return screen().text_shape.rows;
}

void text_window(int left, int top, int right, int bottom) {
    // A rectangle that does not fit leaves both the window and the cursor as they were.
    if (!fits_screen(left, top, right, bottom)) return;
    con.left = left - 1;
    con.top = top - 1;
    con.right = right - 1;
    con.bottom = bottom - 1;
    screen().cursor_x = con.left;
    screen().cursor_y = con.top;
}

void window_rect(int* left, int* top, int* right, int* bottom) {
    fit_window();
    *left = con.left + 1;
    *top = con.top + 1;
    *right = con.right + 1;
    *bottom = con.bottom + 1;
}

void move_cursor(int x, int y) {
    fit_window();
    const int sx = con.left + x - 1, sy = con.top + y - 1;
    // A target outside the window is ignored, not clamped to its edge.
    if (sx < con.left || sx > con.right || sy < con.top || sy > con.bottom) return;
    screen().cursor_x = sx;
    screen().cursor_y = sy;
}

int cursor_column() {
    return screen().cursor_x - con.left + 1;
}
int cursor_row() {
    return screen().cursor_y - con.top + 1;
}

void set_text_attr(uint8_t attr) {
    con.attr = attr;
}
uint8_t text_attr() {
    return con.attr;
}
void set_text_colour(int colour) {
    // Bits 4-6 keep the background, while bit 7 comes from the colour: 0x17 with colour 0x8E gives
    // 0x9E, and a colour below 0x80 clears that bit.
    con.attr = static_cast<uint8_t>((con.attr & 0x70) | (colour & 0x8F));
}
void set_text_background(int colour) {
    // Only three bits of the colour count, so 9 acts as 1 and turns 0x07 into 0x17.
    con.attr = static_cast<uint8_t>((con.attr & 0x8F) | ((colour & 0x07) << 4));
}

void clear_window() {
    machine().check_break();
    fit_window();
    blank_rows(con.top, con.bottom);
    screen().cursor_x = con.left;
    screen().cursor_y = con.top;
}

void clear_to_line_end() {
    machine().check_break();
    fit_window();
    const Screen& s = screen();
    for (int x = s.cursor_x; x <= con.right; ++x) store(x, s.cursor_y, ' ', con.attr);
}

void put_char(uint8_t c) {
    Machine& m = machine();
    m.check_break();
    // Pacing comes before the switch, so control codes are paced like printed characters.
    if (m.pacing) m.pace_character();
    Screen& s = m.screen;
    fit_window();
    // A window changed behind the cursor's back (a mode set) leaves it outside: put it back.
    if (s.cursor_x < con.left || s.cursor_x > con.right) s.cursor_x = con.left;
    if (s.cursor_y < con.top || s.cursor_y > con.bottom) s.cursor_y = con.top;
    switch (c) {
        case kBell:
            beep();
            return;
        case kBackspace:
            // Moves without erasing, and stops at the window's left edge.
            if (s.cursor_x > con.left) --s.cursor_x;
            return;
        case kLineFeed:
            new_line(s);
            return;
        case kCarriageReturn:
            s.cursor_x = con.left;
            return;
        default:
            store(s.cursor_x, s.cursor_y, c, con.attr);
            // The wrap happens as soon as the last column is filled, so writing the bottom right
            // cell scrolls the window at once.
            if (++s.cursor_x > con.right) {
                s.cursor_x = con.left;
                new_line(s);
            }
    }
}

void put_text(std::string_view text) {
    for (char c : text) put_char(static_cast<uint8_t>(c));
}

int print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the formatting pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return length;
    }
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    // The length counts every character, a NUL from "%c" included.
    put_text(std::string_view(text.data(), static_cast<size_t>(length)));
    return length;
}

void write_cell(int x, int y, uint16_t cell) {
    if (x < 1 || x > kColumns || y < 1 || y > screen_rows()) return;
    // The low byte is the character and the high byte the attribute: 0x1F41 stores 'A' with
    // attribute 0x1F.
    store(x - 1, y - 1, static_cast<uint8_t>(cell & 0xFF), static_cast<uint8_t>(cell >> 8));
}

uint16_t read_cell(int x, int y) {
    if (x < 1 || x > kColumns || y < 1 || y > screen_rows()) return 0;
    const uint8_t* cell = &screen().text[static_cast<size_t>(((y - 1) * kColumns + x - 1) * 2)];
    return static_cast<uint16_t>(cell[0] | cell[1] << 8);
}

uint8_t* text_buffer() {
    return screen().text.data();
}

bool copy_to_screen(int left, int top, int right, int bottom, const void* cells) {
    // Nothing is copied unless the whole rectangle fits. The caller's block is packed without gaps
    // between rows, so 10 columns by 3 rows take 60 bytes.
    if (!fits_screen(left, top, right, bottom)) return false;
    const uint8_t* from = static_cast<const uint8_t*>(cells);
    const size_t width = static_cast<size_t>(right - left + 1) * 2;
    for (int y = top; y <= bottom; ++y, from += width)
        std::memcpy(&screen().text[static_cast<size_t>(((y - 1) * kColumns + left - 1) * 2)], from,
                    width);
    return true;
}

bool copy_from_screen(int left, int top, int right, int bottom, void* cells) {
    if (!fits_screen(left, top, right, bottom)) return false;
    uint8_t* to = static_cast<uint8_t*>(cells);
    const size_t width = static_cast<size_t>(right - left + 1) * 2;
    for (int y = top; y <= bottom; ++y, to += width)
        std::memcpy(to, &screen().text[static_cast<size_t>(((y - 1) * kColumns + left - 1) * 2)],
                    width);
    return true;
}

void pace_output(bool on) {
    machine().pacing = on;
}

void hide_cursor() {
    set_cursor_shape(16, 0);
}
void normal_cursor() {
    set_cursor_shape(13, 14);
}
void set_cursor_shape(int start, int end) {
    screen().cursor_start = start;
    screen().cursor_end = end;
}

}  // namespace pc
