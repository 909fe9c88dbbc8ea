// The DAC colours the form's palette effects change.
#pragma once

#include "platform/console.h"

namespace appform {

// DAC colour numbers the palette effects change: the screen background and the red of the
// closing panel.
constexpr int kDacBackground = pc::kBlack;
constexpr int kDacPanel = pc::kRed;
constexpr int kDacMax = 63;

}  // namespace appform
