// The PC's hardware below DOS that programs program directly: interrupt vectors, the
// 8253 interval timer (ports 40h-43h), the 8259 interrupt controller (port 20h), the
// MC146818 clock chip (ports 70h-71h), the BIOS tick count, and interrupts on and off.
// The clock chip keeps the host's local time in BCD; a time or date register written
// through port 71h moves the chip's own time, never the host's.
#pragma once

#include <cstdint>

// The timer's input clock (kTimerClock), its vector (kTimerVector) and InterruptHandler.
#include "platform/machine/pc_constants.h"

namespace pc {

constexpr uint16_t kPortPicCommand = 0x20;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint16_t kPortTimer0 = 0x40;
constexpr uint16_t kPortTimerCommand = 0x43;
constexpr uint16_t kPortClockIndex = 0x70;
constexpr uint16_t kPortClockData = 0x71;
constexpr uint16_t kPortInputStatus = 0x3DA;

// DOS functions 35h and 25h. Vector 8 starts as the BIOS timer handler: the tick count
// + 1 and the end of the interrupt.
InterruptHandler get_interrupt_vector(int number);
void set_interrupt_vector(int number, InterruptHandler handler);

void port_out(uint16_t port, uint8_t value);
uint8_t port_in(uint16_t port);

// CLI and STI: while interrupts are disabled no timer interrupt is taken.
void disable_interrupts();
void enable_interrupts();

// The BIOS tick count at 0040h:006Ch.
uint32_t bios_tick_count();

}  // namespace pc
