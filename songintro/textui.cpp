/*
 * Draws menus by storing character and attribute pairs in text memory, and waits on the retrace
 * and the keyboard. Boxes and texts all go through PutCell, which alone guards the buffer's
 * bounds. The drawing keeps no state between calls, so later output simply overwrites earlier
 * cells.
 */
#include "songintro/textui.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/pchw.h"
#include "platform/video.h"

namespace songintro {
namespace {

constexpr uint8_t kVerticalRetrace = 0x08;  // port 3DAh, bit 3
constexpr uint8_t kBlank = ' ';

// A cell of the text buffer, row after row as the buffer lies in memory: the primitives
// do no clipping, but a cell beyond the buffer's ends is not written.
void PutCell(int X, int Y, uint8_t Char, uint8_t Color) {
    // Two bytes a cell: column 79 of row 24 is (24 * 80 + 79) * 2 = 3998, the last cell. Column 80
    // of row 0 gives 160, which is column 0 of row 1, so long text runs on into the next row.
    const long Offset = (static_cast<long>(Y) * pc::kColumns + X) * 2;
    if (Offset < 0 || Offset >= pc::kTextBufferBytes) return;
    uint8_t* Screen = pc::text_buffer();
    Screen[Offset] = Char;
    Screen[Offset + 1] = Color;
}

// Width counts only the fill cells, so the row takes Width + 2 cells.
void DrawRow(int XLeft, int Y, int Width, uint8_t Left, uint8_t Fill, uint8_t Right,
             uint8_t Color) {
    PutCell(XLeft, Y, Left, Color);
    for (int i = 1; i <= Width; ++i) PutCell(XLeft + i, Y, Fill, Color);
    PutCell(XLeft + Width + 1, Y, Right, Color);
}

}  // namespace

// The order must follow the kFrame indexes, which DrawBox uses to pick each character.
const TFrame SingleFrame = {{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3}};

void SetTextMode() {
    pc::set_video_mode(pc::kTextMode);
}

void WaitVR() {
    // Lets a retrace already under way finish first; without this a call made during one would
    // return at once, not at the start of the next.
    while (pc::port_in(pc::kPortInputStatus) & kVerticalRetrace) {
    }
    while (!(pc::port_in(pc::kPortInputStatus) & kVerticalRetrace)) {
    }
}

void DrawBox(int XLeft, int YTop, int XRight, int YBottom, const TFrame* Frame, uint8_t Color) {
    const int Width = XRight - XLeft - 1;
    const int Height = YBottom - YTop - 1;
    // Corners in the same column give -1 and draw nothing; neighbouring columns give 0 and still
    // draw both sides.
    if (Width < 0 || Height < 0) return;
    const uint8_t* F = Frame->Chars;
    DrawRow(XLeft, YTop, Width, F[kFrameTopLeft], F[kFrameHorizontal], F[kFrameTopRight], Color);
    for (int Y = YTop + 1; Y < YBottom; ++Y)
        DrawRow(XLeft, Y, Width, F[kFrameVertical], kBlank, F[kFrameVertical], Color);
    DrawRow(XLeft, YBottom, Width, F[kFrameBottomLeft], F[kFrameHorizontal], F[kFrameBottomRight],
            Color);
}

void DrawText(int X, int Y, const char* Text, uint8_t Color) {
    for (int i = 0; Text[i] != '\0'; ++i) PutCell(X + i, Y, static_cast<uint8_t>(Text[i]), Color);
}

int StrLen(const char* S) {
    int Length = 0;
    while (S[Length] != '\0') ++Length;
    return Length;
}

uint16_t ReadKey() {
    const uint16_t Key = pc::get_key();
    const uint8_t Char = static_cast<uint8_t>(Key & 0xFF);
    // Enter, 0x1C0D, returns 0x0D; F1, 0x3B00, has no character and returns the whole word.
    return Char != 0 ? Char : Key;
}

}  // namespace songintro
