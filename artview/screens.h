// The start and exit screens, stored at the end of the program file: two images of the
// whole text screen (25 rows of 80 cells, character then attribute), 4000 bytes each,
// screen 0 the browser's background, screen 1 the exit screen. The build appends them and
// after them a mark, "SCRN", and their length as eight digits, so they go wherever the
// program file is copied; a copy that lost them (stripped, or cut short) has no mark, and
// then no screen is drawn at all rather than the bytes of the program.
#pragma once

#include <cstdint>

namespace artview {

constexpr int32_t kScreenBytes = 4000;
constexpr int kStartScreen = 0;
constexpr int kExitScreen = 1;
constexpr int kStoredScreens = 2;
constexpr char kScreensMark[] = "SCRN";
constexpr int kScreensMarkSize = sizeof kScreensMark - 1;
constexpr int kScreensLengthDigits = 8;

// Where the screens begin in the program file `filename`, by the mark and the length at
// its end; -1 when it cannot be read or does not end in the mark and the length of both
// screens.
int32_t ScreensOffset(const char* filename);
// Shows screen n of the file: the 4000 bytes at offset + n x 4000, when all of them can be
// read. "Not enough memory!" when there is no room for them.
void LoadScreen(const char* filename, int32_t offset, int32_t n);

}  // namespace artview
