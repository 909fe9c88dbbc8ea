// The text console: a text window to which output and clearing are confined, a cursor
// inside it, a current attribute, character and formatted output, and direct access to the
// colour text buffer. Columns and rows count from 1; window-relative where it says so.
#pragma once

#include <cstdint>
#include <string_view>

// The colour text screen's size: kColumns, kRows, kMostRows, kTextBufferBytes.
#include "platform/machine/pc_constants.h"

namespace pc {

// The rows of the text mode as it is set: 25, or with the 8 x 8 font loaded (video.h) 50,
// or 43 on an EGA's 350 lines (kMostRows at most).
int screen_rows();

// The sixteen text colours. A foreground takes all sixteen, a background 0-7 (or all
// sixteen when blinking is switched off).
enum TextColour : uint8_t {
    kBlack = 0,
    kBlue = 1,
    kGreen = 2,
    kCyan = 3,
    kRed = 4,
    kMagenta = 5,
    kBrown = 6,
    kLightGrey = 7,
    kDarkGrey = 8,
    kLightBlue = 9,
    kLightGreen = 10,
    kLightCyan = 11,
    kLightRed = 12,
    kLightMagenta = 13,
    kYellow = 14,
    kWhite = 15,
};
// Attribute bit 7: the character blinks (or, with blinking off, a bright background).
constexpr uint8_t kBlink = 0x80;

// Confine output and clearing to columns left..right, rows top..bottom of the screen
// (1-based, inclusive). A rectangle that does not fit the screen is ignored. The cursor
// goes to the window's top-left cell.
void text_window(int left, int top, int right, int bottom);
void window_rect(int* left, int* top, int* right, int* bottom);

// Cursor position inside the window (1-based); a move outside the window is ignored.
void move_cursor(int x, int y);
int cursor_column();  // window-relative
int cursor_row();

void set_text_attr(uint8_t attr);
uint8_t text_attr();
void set_text_colour(int colour);      // foreground bits 0-3 and the blink bit 7
void set_text_background(int colour);  // background bits 4-6

void clear_window();       // blanks in the current attribute, cursor to 1,1
void clear_to_line_end();  // from the cursor to the window's right edge

// One byte at the cursor: 7 bell, 8 one column left (not past the window's left edge),
// 10 down keeping the column, 13 to the window's left column; every other byte is drawn,
// wrapping at the window's right edge and scrolling the window at its bottom.
void put_char(uint8_t c);
void put_text(std::string_view text);
// Formatted output: %s %u %c %d %x with flags '-' and '0', width and precision.
int print(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Direct cells, screen coordinates (1-based), no window, no cursor movement.
void write_cell(int x, int y, uint16_t cell);
uint16_t read_cell(int x, int y);
// The colour text buffer itself: screen_rows() rows of 80 cells (character, attribute).
uint8_t* text_buffer();
// Rectangles of cells to and from the screen (screen coordinates, inclusive), in the
// buffer's layout; false when the rectangle does not fit the screen.
bool copy_to_screen(int left, int top, int right, int bottom, const void* cells);
bool copy_from_screen(int left, int top, int right, int bottom, void* cells);

// Paced output, for art that is played rather than shown: while on, character output runs
// at the speed a period PC showed over a fast modem link (the machine's output pace, about
// 5,000 characters a second), so animations can be watched. Off: instant.
void pace_output(bool on);

void hide_cursor();    // shape start line 16, end line 0
void normal_cursor();  // the two lines at the bottom of the cell
void set_cursor_shape(int start, int end);

}  // namespace pc
