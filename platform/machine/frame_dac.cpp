/*
 * Rebuilds a scan line's DAC colours by replaying the frame's writes in order, so the last one at
 * or above the line wins.
 */
#include "platform/machine/screen.h"

namespace pc {

Dac FrameDac::at_line(int line) const {
    Dac dac = start;
    for (const DacWrite& w : writes) {
        if (w.line <= line) dac[w.index] = w.colour;
    }
    return dac;
}

}  // namespace pc
