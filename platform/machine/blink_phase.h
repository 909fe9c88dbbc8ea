// The blink phases of a frame: attribute bit 7 blinks 16 frames on and 16 off, the cursor
// 8 on and 8 off, both counted from the machine's start. A phase that cannot be seen on a
// screen (nothing blinks, no cursor shown) does not change what the screen looks like.
#pragma once

#include <cstdint>

#include "platform/machine/screen.h"

namespace pc {

struct Phase {
    bool blink_on = true;   // blinking characters shown (the "on" half of the blink)
    bool cursor_on = true;  // the cursor shown
};
// The phases of frame `n` of the machine's life.
Phase phase_of_frame(int64_t n);

// `phase` with the halves that cannot be seen on `screen` set to "on", so that phases
// that look alike compare equal.
Phase visible_phase(const Screen& screen, Phase phase);

// The first frame after `frame` whose visible phase on `screen` differs from that of
// `frame`; -1 when no phase of `screen` can be seen, so that it looks the same forever.
int64_t next_phase_change(const Screen& screen, int64_t frame);

}  // namespace pc
