#include "platform/machine/timer_chip.h"

#include "platform/machine/machine.h"

namespace pc {
namespace {

constexpr uint32_t kTicksPerDay = 0x1800B0;  // where the BIOS tick count turns over

thread_local bool interrupts_disabled = false;

}  // namespace

void bios_timer_handler() {
    TimerChip& timer = machine().timer;
    if (++timer.ticks >= kTicksPerDay) timer.ticks = 0;
    timer.in_service = false;  // the end of the interrupt
}

bool interrupts_disabled_here() {
    return interrupts_disabled;
}

void set_interrupts_disabled_here(bool disabled) {
    interrupts_disabled = disabled;
}

}  // namespace pc
