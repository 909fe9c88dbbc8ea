// Text attributes as the viewer's boxes and views use them: a foreground and a background
// of the sixteen text colours.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace artview {

constexpr int kBackgroundShift = 4;

constexpr uint8_t Colours(pc::TextColour fore, pc::TextColour back) {
    return static_cast<uint8_t>(fore | back << kBackgroundShift);
}

}  // namespace artview
