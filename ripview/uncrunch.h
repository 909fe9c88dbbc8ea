// The crunched text-screen form the two stored screens are kept in: characters, colour
// changes, line starts and runs, decoded straight into text cells.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/console.h"

namespace ripview {

// Codes of the crunched form; every byte from kCrunchFirstChar up is a character.
enum : uint8_t {
    kCrunchLastForeground = 15,   // 0..15: set the foreground
    kCrunchFirstBackground = 16,  // 16..23: set the background
    kCrunchLastBackground = 23,
    kCrunchNewLine = 24,   // the row start moves on one row
    kCrunchBlankRun = 25,  // n: n + 1 blanks
    kCrunchCharRun = 26,   // n, c: n + 1 copies of c
    kCrunchBlink = 27,     // toggle the blink bit
    kCrunchFirstChar = 32,
};

constexpr int kScreenCells = pc::kColumns * pc::kRows;

// Decodes `length` bytes of crunched data into `cells` (character, attribute pairs, 80 a
// row) from cell `first_cell` on. Cells the data does not reach keep what they held;
// nothing is written past the screen's last cell.
void UncrunchScreen(const uint8_t* data, size_t length, uint8_t* cells, int first_cell);

}  // namespace ripview
