// The interval timer's channel 0 and the interrupt controller's view of IRQ 0, as the
// machine holds them. Guarded by the machine's lock.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine/pc_constants.h"

namespace pc {

struct TimerChip {
    uint32_t divisor = 0x10000;  // counts of the input clock a tick; 0 written means 65536
    uint8_t access = 0x30;       // command bits 4-5: low byte, high byte, or low then high
    bool high_next = false;      // low then high: the low byte is in, the high one is due
    uint8_t low = 0;
    int64_t next_tick = 0;       // machine time of the next IRQ 0
    bool in_service = false;     // IRQ 0 taken, its end of interrupt not yet sent
    uint32_t ticks = 0;          // BIOS tick count
    uint8_t clock_index = 0;     // the clock chip's register selected through port 70h
    int64_t clock_offset_s = 0;  // the clock chip's time less the host's local time
    std::array<InterruptHandler, 256> vectors{};

    int64_t period_ns() const {
        return static_cast<int64_t>(divisor) * 1'000'000'000 / kTimerClock;
    }
};

// The BIOS's own vector 8 handler: the tick count + 1, then the end of the interrupt.
void bios_timer_handler();
// True while the calling thread has disabled interrupts (holds the machine's lock for it).
bool interrupts_disabled_here();
void set_interrupts_disabled_here(bool disabled);

}  // namespace pc
