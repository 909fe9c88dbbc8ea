// The three stored text screens, 4000 bytes each in the layout of the colour text buffer,
// compiled in from our ANSI art.
#pragma once

#include <cstdint>

namespace appform {

constexpr int kScreenBytes = 4000;

extern const uint8_t CategoryScreen[kScreenBytes];
extern const uint8_t PersonalScreen[kScreenBytes];
extern const uint8_t ClosingScreen[kScreenBytes];

// Copies a stored screen to the text buffer in one step.
void ShowScreen(const uint8_t* screen);

}  // namespace appform
