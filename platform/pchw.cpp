/*
 * Emulates port input and output, interrupt vectors and the interrupt flag on the one shared
 * machine. Port writes are dispatched under the machine's recursive lock to helpers that update
 * its TimerChip. The clock chip is reached in two steps, a register number to the index port and
 * then a read or write of the data port; it stores no time, only an offset from the host's clock.
 * Disabling interrupts means keeping that same lock until they are enabled again: the thread that
 * did so can still call the other functions here, while other threads wait for it.
 */
#include "platform/pchw.h"

#include <ctime>

#include "platform/machine/machine.h"

namespace pc {
namespace {

constexpr uint8_t kTimerChannelMask = 0xC0;  // command bits 6-7: the channel
constexpr uint8_t kTimerAccessMask = 0x30;   // bits 4-5: which bytes of the count follow
constexpr uint8_t kAccessLow = 0x10, kAccessHigh = 0x20;

// Clock chip registers.
constexpr uint8_t kClockSeconds = 0x00, kClockMinutes = 0x02, kClockHours = 0x04,
                  kClockWeekday = 0x06, kClockDay = 0x07, kClockMonth = 0x08, kClockYear = 0x09,
                  kClockStatusA = 0x0A, kClockStatusB = 0x0B, kClockCentury = 0x32;
constexpr uint8_t kStatusB24HourBcd = 0x02;   // 24-hour, BCD, no daylight saving
constexpr uint8_t kClockRegisterMask = 0x7F;  // bit 7 of port 70h is the NMI mask

constexpr int kTmEpochYear = 1900;

uint8_t bcd(int v) {
    // Holds for 0 to 99: 59 becomes 5 << 4 | 9 = 0x59.
    return static_cast<uint8_t>((v / 10) << 4 | (v % 10));
}

// A BCD byte's value, or -1 when a nibble is not a decimal digit.
int from_bcd(uint8_t v) {
    const int high = v >> 4, low = v & 0x0F;
    // The -1 lies below the lower bound of every register's range check, so one test there refuses
    // both bad BCD (0x5A) and values out of range.
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

// The clock chip's time: the host's local time moved by what was written to the chip.
std::tm clock_chip_time(const TimerChip& timer) {
    // The offset is added to a fresh reading each time, so the chip's time runs on with the host's
    // clock.
    const std::time_t now = std::time(nullptr) + static_cast<std::time_t>(timer.clock_offset_s);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

uint8_t read_clock_chip(const TimerChip& timer, uint8_t reg) {
    const std::tm t = clock_chip_time(timer);
    switch (reg) {
        case kClockSeconds:
            return bcd(t.tm_sec);
        case kClockMinutes:
            return bcd(t.tm_min);
        case kClockHours:
            return bcd(t.tm_hour);
        case kClockWeekday:
            // tm_wday counts from 0 for Sunday, the chip from 1.
            return bcd(t.tm_wday + 1);
        case kClockDay:
            return bcd(t.tm_mday);
        case kClockMonth:
            return bcd(t.tm_mon + 1);
        case kClockYear:
            return bcd(t.tm_year % 100);
        case kClockCentury:
            // tm_year counts from 1900: for 2025 it is 125, which gives 19 + 1 = 20 here and 25 in
            // the year register.
            return bcd(19 + t.tm_year / 100);
        case kClockStatusA:
            return 0;  // no update in progress
        case kClockStatusB:
            return kStatusB24HourBcd;
        default:
            return 0;
    }
}

// A value out of its register's range (or not BCD) is not taken; the year register keeps
// the chip's century.
void write_clock_chip(TimerChip& timer, uint8_t reg, uint8_t value) {
    const int v = from_bcd(value);
    // Only the field written is replaced in the chip's present time, so a whole date set register
    // by register moves the offset once for each write.
    std::tm t = clock_chip_time(timer);
    switch (reg) {
        case kClockSeconds:
            if (v < 0 || v > 59) return;
            t.tm_sec = v;
            break;
        case kClockMinutes:
            if (v < 0 || v > 59) return;
            t.tm_min = v;
            break;
        case kClockHours:
            if (v < 0 || v > 23) return;
            t.tm_hour = v;
            break;
        case kClockDay:
            if (v < 1 || v > 31) return;
            t.tm_mday = v;
            break;
        case kClockMonth:
            if (v < 1 || v > 12) return;
            t.tm_mon = v - 1;
            break;
        case kClockYear:
            if (v < 0) return;
            // With tm_year 125 and v 30: 2025 / 100 * 100 = 2000, plus 30 less 1900 is 130, the
            // year 2030.
            t.tm_year = (t.tm_year + kTmEpochYear) / 100 * 100 + v - kTmEpochYear;
            break;
        default:
            return;
    }
    // Has mktime work out whether daylight saving applies at the new time, instead of keeping the
    // flag of the old one.
    t.tm_isdst = -1;
    const std::time_t wanted = std::mktime(&t);
    if (wanted == static_cast<std::time_t>(-1)) return;
    timer.clock_offset_s = static_cast<int64_t>(wanted - std::time(nullptr));
}

void write_timer_command(TimerChip& timer, uint8_t command) {
    if ((command & kTimerChannelMask) != 0) return;  // only channel 0 drives IRQ 0
    if ((command & kTimerAccessMask) == 0) return;   // a latch command: no new count
    timer.access = command & kTimerAccessMask;
    // A new command restarts the byte sequence, so the low byte of a half-written count is
    // dropped.
    timer.high_next = false;
}

// A count byte written to channel 0; true when the count is complete.
bool write_timer_count(TimerChip& timer, uint8_t value) {
    uint32_t count = 0;
    switch (timer.access) {
        case kAccessLow:
            count = value;
            break;
        case kAccessHigh:
            count = static_cast<uint32_t>(value) << 8;
            break;
        default:
            // The first byte is only parked and the old divisor stays in force; the second
            // completes the count. 0xA9 then 0x04 gives 0x04A9 = 1193.
            if (!timer.high_next) {
                timer.low = value;
                timer.high_next = true;
                return false;
            }
            timer.high_next = false;
            count = static_cast<uint32_t>(timer.low | value << 8);
    }
    timer.divisor = count == 0 ? 0x10000 : count;
    return true;
}

}  // namespace

InterruptHandler get_interrupt_vector(int number) {
    Machine& m = machine();
    std::lock_guard<std::recursive_mutex> hold(m.lock);
    return m.timer.vectors[static_cast<size_t>(number & 0xFF)];
}

void set_interrupt_vector(int number, InterruptHandler handler) {
    Machine& m = machine();
    std::lock_guard<std::recursive_mutex> hold(m.lock);
    m.timer.vectors[static_cast<size_t>(number & 0xFF)] = handler;
}

void port_out(uint16_t port, uint8_t value) {
    Machine& m = machine();
    std::lock_guard<std::recursive_mutex> hold(m.lock);
    TimerChip& timer = m.timer;
    switch (port) {
        case kPortPicCommand:
            if (value == kEndOfInterrupt) timer.in_service = false;
            return;
        case kPortTimerCommand:
            write_timer_command(timer, value);
            return;
        case kPortTimer0:
            // The machine is told only of a complete count, never between the two bytes of one.
            if (write_timer_count(timer, value)) m.timer_divisor_changed();
            return;
        case kPortClockIndex:
            timer.clock_index = value & kClockRegisterMask;
            return;
        case kPortClockData:
            write_clock_chip(timer, timer.clock_index, value);
            return;
        default:
            return;
    }
}

uint8_t port_in(uint16_t port) {
    Machine& m = machine();
    if (port == kPortInputStatus) return m.input_status();
    if (port == kPortClockData) {
        std::lock_guard<std::recursive_mutex> hold(m.lock);
        return read_clock_chip(m.timer, m.timer.clock_index);
    }
    return 0xFF;  // nothing answers on other ports
}

void disable_interrupts() {
    // The flag belongs to the calling thread and lets it take the lock once however often it
    // disables, so a single enable releases it.
    if (interrupts_disabled_here()) return;
    machine().lock.lock();
    set_interrupts_disabled_here(true);
}

void enable_interrupts() {
    if (!interrupts_disabled_here()) return;
    set_interrupts_disabled_here(false);
    Machine& m = machine();
    m.lock.unlock();
    // By now this thread's flag is clear and its hold on the lock given up, so overdue ticks are
    // taken with interrupts enabled again.
    if (!m.real_time()) m.take_overdue_ticks();
}

uint32_t bios_tick_count() {
    Machine& m = machine();
    std::lock_guard<std::recursive_mutex> hold(m.lock);
    return m.timer.ticks;
}

}  // namespace pc
