// Pop-up boxes: a frame with an optional title on its top border and a shadow, the screen
// under it saved first and given back when the box is closed, and console output confined
// to the box's interior on request. Columns and rows count from 1.
#pragma once

#include <cstdint>

#include "artview/colours.h"

namespace artview {

// Frame types.
constexpr int kNoFrame = 0;  // any type but the two below: a border of blanks
constexpr int kSingleFrame = 1;
constexpr int kDoubleFrame = 2;

constexpr uint8_t kShadowAttr = Colours(pc::kDarkGrey, pc::kBlack);

// One open box, from DisplayWindow to ClearWindow.
struct WINDOW_T {
    uint8_t* winbuf;  // the screen under the box, shadow included; null when none was saved
    int winleft;      // the saved rectangle: the frame's left column ...
    int wintop;       // ... and top row
    int winright;     // frame right + 2 (the shadow), at most the screen's width
    int winbottom;    // frame bottom + 1 (the shadow), at most the screen's height
    int frmright;     // the frame's right column
    int frmbottom;    // the frame's bottom row
    int curX;
    int curY;
};

// Draws a box of width x height cells at (left, top), narrowed to end at the screen's last
// column and row, with its shadow and, when `title` is not null, the title centred on the
// top border in `titleattr`. The screen under it is saved first. Afterwards the console
// window is the whole screen. Null when no record can be had.
WINDOW_T* DisplayWindow(int left, int top, int width, int height, int frameattr, int frametype,
                        const char* title, int titleattr);
// Gives back the screen under the box, releases the record and makes the whole screen the
// console window.
void ClearWindow(WINDOW_T* window);
// Confines console output to the box's interior: columns winleft + 2 to frmright - 2, rows
// wintop + 1 to frmbottom - 1. The cursor goes to its top-left cell.
void SetScreenLimits(const WINDOW_T* window);
void ClearScreenLimits();

// A framed rectangle of width x height cells, every cell in `attr`, drawn in one copy; with
// `fill` the interior is blank, without it the interior keeps what the screen shows.
void DisplayFrame(int left, int top, int width, int height, int attr, int frametype, int fill);
// Gives every cell of the rectangle the shadow's attribute, keeping the characters.
void DisplayShadow(int left, int top, int right, int bottom);

}  // namespace artview
