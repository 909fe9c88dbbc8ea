// The PC's own sizes and numbers that the machine holds its state in: the colour text
// screen, the video modes and the EGA's pages, the interval timer's clock and the vector
// its interrupt calls, and the exit statuses the PC itself ends a program with. The services that
// own them (console.h, video.h, pchw.h) give them to the programs.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// The colour text screen: 80 columns of 25 rows, one cell (character, attribute) each.
// With the 8 x 8 font loaded it has 50 rows, or 43 on an EGA's 350 lines.
constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kMostRows = 50;
constexpr int kTextBufferBytes = kColumns * kRows * 2;  // the B800 image of 25 rows

constexpr int kTextMode = 0x03;  // 80x25 colour text
constexpr int kEgaMode = 0x10;   // EGA graphics, 640x350 in 16 colours

// The scan lines text mode shows: 400 on a VGA, 350 as on an EGA.
constexpr int kVgaScanLines = 400;
constexpr int kEgaScanLines = 350;

// The EGA screen of mode 10h: two pages of 640x350 pixels, one colour number (0-15) a
// byte, row-major from the top-left pixel.
constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 350;
constexpr int kGraphicsPages = 2;
using GraphicsPage = std::array<uint8_t, kGraphicsWidth * kGraphicsHeight>;

constexpr uint32_t kTimerClock = 1193182;  // the interval timer's input clock, Hz
constexpr int kTimerVector = 0x08;         // IRQ 0

// An interrupt handler: called with interrupts disabled, from the timer at its rate.
using InterruptHandler = void (*)();

// The exit statuses of the PC itself, apart from every status the programs give.
constexpr int kStatusBreak = 255;       // Ctrl+Break ended the program
constexpr int kStatusKeysUsedUp = 124;  // an unattended run's keys ran out in a key wait
constexpr int kStatusNoFrontend = 125;  // the frontend asked for cannot be had

}  // namespace pc
