// The text-mode primitives of the setup menus: characters and attributes written straight
// into the colour text buffer, the retrace wait, and keys through the BIOS. Coordinates
// are columns 0-79 and rows 0-24.
#pragma once

#include <cstdint>

namespace songintro {

// Frame characters: the four corners (top left, top right, bottom left, bottom right),
// then the horizontal and the vertical line.
struct TFrame {
    uint8_t Chars[6];
};
enum : int {
    kFrameTopLeft = 0,
    kFrameTopRight = 1,
    kFrameBottomLeft = 2,
    kFrameBottomRight = 3,
    kFrameHorizontal = 4,
    kFrameVertical = 5,
};

extern const TFrame SingleFrame;

// Text mode 3: 80x25 colour text, screen cleared, default cursor.
void SetTextMode();
// Waits for the start of the next vertical retrace.
void WaitVR();
// A framed box with corners (XLeft, YTop) and (XRight, YBottom), inclusive, its interior
// blank; every cell in attribute Color. Nothing when the box has no inner width or height.
void DrawBox(int XLeft, int YTop, int XRight, int YBottom, const TFrame* Frame, uint8_t Color);
// The text to the right from (X, Y) in attribute Color, with no wrapping of its own.
void DrawText(int X, int Y, const char* Text, uint8_t Color);
int StrLen(const char* S);
// Waits for a key: its character code when it has one, else the BIOS word (scan code high).
uint16_t ReadKey();

}  // namespace songintro
