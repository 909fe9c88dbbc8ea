/*
 * Drives the machine's timer, interrupt controller, clock chip and DOS clock as a program would,
 * through ports, vectors and calls. The timer tests install a handler, let time pass with
 * pc::delay and count calls or BIOS ticks. The clock tests compare the chip with the host's local
 * time, then set the chip or the DOS clock and read it back. Vector, divisor and clock settings
 * belong to the machine and not to a single test, so the order of changes matters.
 */
#include "platform/pchw.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/dos.h"
#include "platform/speaker.h"

namespace {

constexpr uint8_t kSquareWaveLowHigh = 0x36;

// Interrupts stay off so that no handler can run between the command and its two data bytes. The
// low byte must go first, as the command announces. A divisor of 0 counts as 65536, the timer's
// slowest rate.
void set_timer_divisor(uint16_t divisor) {
    pc::disable_interrupts();
    pc::port_out(pc::kPortTimerCommand, kSquareWaveLowHigh);
    pc::port_out(pc::kPortTimer0, static_cast<uint8_t>(divisor & 0xFF));
    pc::port_out(pc::kPortTimer0, static_cast<uint8_t>(divisor >> 8));
    pc::enable_interrupts();
}

TEST(Timer, TheBiosTickRunsAboutEighteenTimesASecond) {
    const uint32_t before = pc::bios_tick_count();
    pc::delay(10'000);
    // 1193182 / 65536 is about 18.2 ticks a second, hence 182 in ten seconds.
    EXPECT_NEAR(static_cast<double>(pc::bios_tick_count() - before), 182.0, 1.0);
}

// A handler at 70 ticks a second that chains the BIOS handler once for every 65536 timer
// counts keeps the BIOS tick at its rate.
pc::InterruptHandler old_handler;
unsigned calls;
uint16_t accumulator;
constexpr uint16_t kStep70 = 17045;  // 1193182 / 70

void ChainingHandler() {
    ++calls;
    // The sum needs more than 16 bits to show the overflow. The fourth call reaches 4 * 17045 =
    // 68180, so the BIOS handler runs and 2644 is carried into the next round, which keeps the
    // average rate exact.
    const uint32_t sum = accumulator + kStep70;
    accumulator = static_cast<uint16_t>(sum);
    // Each path must end the interrupt once: the BIOS handler does it itself, the other path does
    // it here. Without it no further tick would arrive.
    if (sum > 0xFFFF)
        old_handler();
    else
        pc::port_out(pc::kPortPicCommand, pc::kEndOfInterrupt);
}

TEST(Timer, AFasterRateCallsTheHandlerAtThatRate) {
    // Saved before the vector changes, because ChainingHandler calls through it.
    old_handler = pc::get_interrupt_vector(pc::kTimerVector);
    pc::set_interrupt_vector(pc::kTimerVector, ChainingHandler);
    set_timer_divisor(kStep70);
    const uint32_t ticks = pc::bios_tick_count();
    pc::delay(10'000);
    EXPECT_NEAR(calls, 700.0, 1.0);
    EXPECT_NEAR(static_cast<double>(pc::bios_tick_count() - ticks), 182.0, 1.0);
    // The slow rate returns before the BIOS handler does, so that handler is not driven directly
    // at 70 ticks a second.
    set_timer_divisor(0);
    pc::set_interrupt_vector(pc::kTimerVector, old_handler);
    EXPECT_EQ(pc::get_interrupt_vector(pc::kTimerVector), old_handler);
}

unsigned forgetful_calls;
void ForgetfulHandler() {
    ++forgetful_calls;
}

// The handler never signals the end of its interrupt, so of some 18 ticks in a second only the
// first gets through. One signal by hand lets exactly one more in.
TEST(Timer, NoNewInterruptBeforeTheEndOfTheLastOne) {
    pc::set_interrupt_vector(pc::kTimerVector, ForgetfulHandler);
    pc::delay(1000);
    EXPECT_EQ(forgetful_calls, 1u);
    pc::port_out(pc::kPortPicCommand, pc::kEndOfInterrupt);
    pc::delay(1000);
    EXPECT_EQ(forgetful_calls, 2u);
}

TEST(Timer, DisabledInterruptsHoldTheTicksBack) {
    const uint32_t before = pc::bios_tick_count();
    pc::disable_interrupts();
    pc::delay(1000);
    EXPECT_EQ(pc::bios_tick_count(), before);
    // A tick held back is delivered as soon as interrupts are enabled, so the next check needs no
    // delay.
    pc::enable_interrupts();
    EXPECT_GT(pc::bios_tick_count(), before);
}

// Each half of the byte is one decimal digit: 0x95 gives 9 * 10 + 5 = 95.
int from_bcd(uint8_t v) {
    return (v >> 4) * 10 + (v & 0x0F);
}

TEST(ClockChip, ReadsTheHostsLocalTimeInBcd) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // The index port selects the register that the data port then reads, so the two accesses
    // belong together.
    auto reg = [](uint8_t r) {
        pc::port_out(pc::kPortClockIndex, r);
        return pc::port_in(pc::kPortClockData);
    };
    // tm_year counts from 1900 and the register holds two digits: 124 becomes 24.
    EXPECT_EQ(from_bcd(reg(9)), t.tm_year % 100);
    EXPECT_EQ(from_bcd(reg(8)), t.tm_mon + 1);
    EXPECT_EQ(from_bcd(reg(7)), t.tm_mday);
    EXPECT_EQ(reg(0x0B) & 0x06, 0x02);  // BCD, 24-hour
}

// A register written through port 71h moves the chip's own time; values that are not
// BCD or out of range are not taken, and the host's clock never changes.
TEST(ClockChip, WritesMoveTheChipsOwnTime) {
    auto reg = [](uint8_t r) {
        pc::port_out(pc::kPortClockIndex, r);
        return pc::port_in(pc::kPortClockData);
    };
    auto write = [](uint8_t r, uint8_t v) {
        pc::port_out(pc::kPortClockIndex, r);
        pc::port_out(pc::kPortClockData, v);
    };
    const std::time_t host_before = std::time(nullptr);
    const uint8_t year = reg(9), month = reg(8);
    write(9, 0x95);
    EXPECT_EQ(reg(9), 0x95);
    write(8, 0x07);
    EXPECT_EQ(reg(8), 0x07);
    // Month 13, month 0, a year that is not BCD, hour 24 and seconds that are not BCD. None may
    // disturb the year and month set above.
    for (auto [r, v] : {std::pair{8, 0x13}, {8, 0x00}, {9, 0xA1}, {4, 0x24}, {0, 0x5F}}) {
        write(static_cast<uint8_t>(r), static_cast<uint8_t>(v));
        EXPECT_EQ(reg(9), 0x95);
        EXPECT_EQ(reg(8), 0x07);
    }
    write(8, month);
    write(9, year);
    EXPECT_EQ(reg(9), year);
    EXPECT_LE(std::time(nullptr) - host_before, 2);
    std::tm host{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &host);
    EXPECT_EQ(from_bcd(reg(9)), host.tm_year % 100);
}

TEST(DosClock, SettingTheDateAndTimeMovesTheProgramsClockOnly) {
    const std::time_t host_before = std::time(nullptr);
    ASSERT_EQ(pc::dos_set_date(1995, 7, 4), 0);
    pc::DosDate d = pc::dos_date();
    EXPECT_EQ(d.year, 1995);
    EXPECT_EQ(d.month, 7);
    EXPECT_EQ(d.day, 4);
    // Years on either side of the DOS range 1980 to 2099, a day February lacks and a thirteenth
    // month. A refusal returns 0xFF and keeps the earlier date.
    for (auto [y, m, day] : {std::tuple{1979, 1, 1}, {2100, 1, 1}, {1995, 2, 30}, {1995, 13, 1}}) {
        EXPECT_EQ(pc::dos_set_date(y, m, day), 0xFF);
        EXPECT_EQ(pc::dos_date().year, 1995);
    }
    // Thirty seconds short of midnight, so a running clock cannot change the hour or minute before
    // they are read.
    ASSERT_EQ(pc::dos_set_time(23, 59, 30, 0), 0);
    pc::DosTime t = pc::dos_time();
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(pc::dos_set_time(24, 0, 0, 0), 0xFF);
    EXPECT_LE(std::time(nullptr) - host_before, 2);  // the host's clock is untouched
}

}  // namespace
