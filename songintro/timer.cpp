#include "songintro/timer.h"

#include <atomic>

#include "platform/dos.h"
#include "platform/pchw.h"

namespace songintro {
namespace {

constexpr uint8_t kSquareWaveLowHigh = 0x36;  // channel 0, low then high byte, mode 3
constexpr uint16_t kBiosStep = 0xFFFF;        // divisor 65536: the BIOS rate
constexpr uint16_t kSlowestRate = 19;         // the slowest whose divisor fits 16 bits
constexpr uint32_t kAccumCarry = 0x10000;

// Clock chip registers, and how its two-digit year is read.
constexpr uint8_t kClockSeconds = 0, kClockMinutes = 2, kClockHours = 4, kClockDay = 7,
                  kClockMonth = 8, kClockYear = 9;
constexpr int kCenturyTurn = 80;  // year registers below it are in the 2000s
constexpr int kYear1900 = 1900, kYear2000 = 2000;

pc::InterruptHandler TSOldHandler = nullptr;
std::atomic<TSRoutineProc> TSRoutine = nullptr;  // replaced in one store
uint16_t TSBusy = 0;
uint16_t TSActive = 0;
uint16_t TSStep = kBiosStep;
uint16_t TSAccum = 0;

void TSIdle() {}

// Programs the timer's channel 0; called with interrupts disabled.
void SetDivisor(uint16_t Divisor) {
    pc::port_out(pc::kPortTimerCommand, kSquareWaveLowHigh);
    pc::port_out(pc::kPortTimer0, static_cast<uint8_t>(Divisor & 0xFF));
    pc::port_out(pc::kPortTimer0, static_cast<uint8_t>(Divisor >> 8));
}

int ReadClock(uint8_t Register) {
    pc::port_out(pc::kPortClockIndex, Register);
    const uint8_t Value = pc::port_in(pc::kPortClockData);
    return (Value >> 4) * 10 + (Value & 0x0F);
}

}  // namespace

// The service's state is changed with interrupts disabled, so the handler, which runs
// with them disabled, sees each change whole.
void TSInit() {
    if (TSActive != 0) return;
    pc::disable_interrupts();
    TSRoutine = TSIdle;
    TSOldHandler = pc::get_interrupt_vector(pc::kTimerVector);
    TSBusy = 0;
    pc::set_interrupt_vector(pc::kTimerVector, TSHandler);
    SetDivisor(0);
    TSStep = kBiosStep;
    ++TSActive;
    pc::enable_interrupts();
}

void TSDone() {
    if (TSActive == 0) return;
    pc::disable_interrupts();
    SetDivisor(0);
    pc::set_interrupt_vector(pc::kTimerVector, TSOldHandler);
    --TSActive;
    pc::enable_interrupts();
}

void TSSetRate(uint16_t Rate) {
    if (TSActive == 0 || Rate < kSlowestRate) return;
    const auto Divisor = static_cast<uint16_t>(pc::kTimerClock / Rate);
    pc::disable_interrupts();
    TSStep = Divisor;
    SetDivisor(Divisor);
    pc::enable_interrupts();
}

void TSSetRoutine(TSRoutineProc Routine) {
    TSRoutine = Routine;
}

void TSHandler() {
    if (TSBusy == 0) {
        TSBusy = 1;
        if (const TSRoutineProc Routine = TSRoutine.load()) Routine();
        TSBusy = 0;
    }
    const uint32_t Sum = static_cast<uint32_t>(TSAccum) + TSStep;
    TSAccum = static_cast<uint16_t>(Sum);
    if (Sum >= kAccumCarry)
        TSOldHandler();
    else
        pc::port_out(pc::kPortPicCommand, pc::kEndOfInterrupt);
}

void TSRestoreTime() {
    const int Seconds = ReadClock(kClockSeconds);
    const int Minutes = ReadClock(kClockMinutes);
    const int Hours = ReadClock(kClockHours);
    pc::dos_set_time(Hours, Minutes, Seconds, 0);
    const int Day = ReadClock(kClockDay);
    const int Month = ReadClock(kClockMonth);
    const int Year = ReadClock(kClockYear);
    pc::dos_set_date(Year + (Year < kCenturyTurn ? kYear2000 : kYear1900), Month, Day);
}

}  // namespace songintro
