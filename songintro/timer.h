// The timer service: one routine called at a chosen rate from the timer interrupt, while
// the BIOS's own tick (and with it the DOS clock) keeps its rate of about 18.2 a second;
// and the DOS time and date set again from the clock chip.
#pragma once

#include <cstdint>

namespace songintro {

using TSRoutineProc = void (*)();

// Installs TSHandler on the timer interrupt at the BIOS rate, calling an idle routine.
// Does nothing when already installed.
void TSInit();
// The BIOS rate and the old handler back. Does nothing when not installed.
void TSDone();
// Ticks a second, 19 to 65535; a slower rate, which the timer cannot give, is ignored, as
// is any rate while the service is not installed.
void TSSetRate(uint16_t Rate);
// The routine called on each tick from the next one on, installed or not.
void TSSetRoutine(TSRoutineProc Routine);
// The DOS time and date from the clock chip: hundredths 0; a year register of 80 to 99 is
// 19xx, one below 80 is 20xx.
void TSRestoreTime();
// The timer interrupt handler: the routine (unless it is still running), then the old
// handler once for every 65536 counts of the timer's clock, else the end of the interrupt.
void TSHandler();

}  // namespace songintro
