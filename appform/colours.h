// The 16 text colours by number, and the blink bit the console's foreground call takes.
#pragma once

namespace appform {

enum TextColour : int {
    Black = 0,
    Blue = 1,
    Green = 2,
    Cyan = 3,
    Red = 4,
    Magenta = 5,
    Brown = 6,
    LightGrey = 7,
    DarkGrey = 8,
    LightBlue = 9,
    LightGreen = 10,
    LightCyan = 11,
    LightRed = 12,
    LightMagenta = 13,
    Yellow = 14,
    White = 15,
};

constexpr int Blink = 0x80;

// DAC colour numbers the palette effects change: the screen background and the red of the
// closing panel.
constexpr int kDacBackground = Black;
constexpr int kDacPanel = Red;
constexpr int kDacMax = 63;

}  // namespace appform
