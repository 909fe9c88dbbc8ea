// The timer service on the machine's virtual time: the routine's rate, the BIOS tick kept
// at its own rate, the vector and divisor given back, and the DOS clock set from the
// clock chip.
#include "songintro/timer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "platform/dos.h"
#include "platform/machine/machine.h"
#include "platform/pchw.h"
#include "platform/speaker.h"
#include "tests/support/step_frontend.h"

namespace {

using namespace songintro;

unsigned calls = 0;
void CountCall() {
    ++calls;
}

constexpr uint32_t kBiosDivisor = 0x10000;

uint32_t Divisor() {
    std::lock_guard<std::recursive_mutex> hold(pc::machine().lock);
    return pc::machine().timer.divisor;
}

class Timer : public ::testing::Test {
   protected:
    void SetUp() override {
        pc::Machine& m = pc::machine();
        if (!m.frontend()) m.start("songintro-test", test_support::make_step_frontend());
        calls = 0;
        bios_ = pc::get_interrupt_vector(pc::kTimerVector);
    }
    void TearDown() override {
        TSDone();
        TSSetRoutine(nullptr);
        EXPECT_EQ(pc::get_interrupt_vector(pc::kTimerVector), bios_);
    }
    // BIOS ticks and routine calls over `ms` of machine time.
    std::pair<double, double> Over(unsigned ms) {
        const uint32_t ticks = pc::bios_tick_count();
        const unsigned before = calls;
        pc::delay(ms);
        return {static_cast<double>(pc::bios_tick_count() - ticks),
                static_cast<double>(calls - before)};
    }
    pc::InterruptHandler bios_ = nullptr;
};

TEST_F(Timer, AfterInitTheRoutineRunsAtTheBiosRate) {
    TSInit();
    EXPECT_EQ(pc::get_interrupt_vector(pc::kTimerVector), TSHandler);
    EXPECT_EQ(Divisor(), kBiosDivisor);
    auto [ticks, routine] = Over(10'000);
    EXPECT_NEAR(ticks, 182.0, 1.0);
    EXPECT_EQ(routine, 0.0);  // the idle routine
    TSSetRoutine(CountCall);
    std::tie(ticks, routine) = Over(10'000);
    EXPECT_NEAR(ticks, 182.0, 1.0);
    EXPECT_NEAR(routine, 182.0, 1.0);
}

TEST_F(Timer, AtRate70TheBiosTickKeepsItsRate) {
    TSInit();
    TSSetRate(70);
    TSSetRoutine(CountCall);
    EXPECT_EQ(Divisor(), 17045u);
    const auto [ticks, routine] = Over(10'000);
    EXPECT_NEAR(ticks, 182.0, 1.0);
    EXPECT_NEAR(routine, 700.0, 1.0);
}

TEST_F(Timer, DoneRestoresTheVectorAndTheDivisor) {
    TSInit();
    TSSetRate(70);
    TSSetRoutine(CountCall);
    pc::delay(1000);
    TSDone();
    EXPECT_EQ(pc::get_interrupt_vector(pc::kTimerVector), bios_);
    EXPECT_EQ(Divisor(), kBiosDivisor);
    const auto [ticks, routine] = Over(10'000);
    EXPECT_NEAR(ticks, 182.0, 1.0);
    EXPECT_EQ(routine, 0.0);
}

// A second TSInit does nothing: it does not take the service's own handler for the old one.
TEST_F(Timer, InitTwice) {
    TSInit();
    TSSetRate(70);
    TSInit();
    EXPECT_EQ(Divisor(), 17045u);
    TSDone();
    EXPECT_EQ(pc::get_interrupt_vector(pc::kTimerVector), bios_);
    EXPECT_EQ(Divisor(), kBiosDivisor);
}

TEST_F(Timer, NothingHappensWhileNotInstalled) {
    TSSetRate(70);
    EXPECT_EQ(Divisor(), kBiosDivisor);
    TSDone();
    EXPECT_EQ(pc::get_interrupt_vector(pc::kTimerVector), bios_);
    TSSetRoutine(CountCall);  // kept for when the service is installed
    pc::delay(1000);
    EXPECT_EQ(calls, 0u);
    TSInit();
    const auto [ticks, routine] = Over(10'000);
    EXPECT_NEAR(routine, 0.0, 0.0);  // TSInit starts with the idle routine
    (void)ticks;
}

TEST_F(Timer, ARateTheTimerCannotGiveIsIgnored) {
    TSInit();
    TSSetRate(70);
    for (uint16_t rate : {0, 1, 18}) {
        TSSetRate(rate);
        EXPECT_EQ(Divisor(), 17045u) << rate;
    }
    TSSetRate(19);
    EXPECT_EQ(Divisor(), 1193182u / 19);
}

// The clock chip is given a date and time of its own through its ports; the DOS clock is
// set from it and both are put back to the host's time afterwards.
class RestoreTime : public ::testing::Test {
   protected:
    static void WriteClock(uint8_t reg, uint8_t value) {
        pc::port_out(pc::kPortClockIndex, reg);
        pc::port_out(pc::kPortClockData, value);
    }
    static uint8_t Bcd(int v) { return static_cast<uint8_t>((v / 10) << 4 | v % 10); }
    void TearDown() override {
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        WriteClock(9, Bcd(t.tm_year % 100));
        WriteClock(8, Bcd(t.tm_mon + 1));
        WriteClock(7, Bcd(t.tm_mday));
        WriteClock(4, Bcd(t.tm_hour));
        WriteClock(2, Bcd(t.tm_min));
        WriteClock(0, Bcd(t.tm_sec));
        pc::dos_set_date(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
        pc::dos_set_time(t.tm_hour, t.tm_min, t.tm_sec, 0);
    }
};

TEST_F(RestoreTime, TheDosClockReadsTheClockChip) {
    struct Case {
        uint8_t year_register;
        int year;
    };
    for (const Case& c : {Case{0x95, 1995}, Case{0x80, 1980}, Case{0x26, 2026}, Case{0x00, 2000}}) {
        SCOPED_TRACE(c.year);
        WriteClock(9, c.year_register);
        WriteClock(8, 0x07);
        WriteClock(7, 0x04);
        WriteClock(4, 0x12);
        WriteClock(2, 0x34);
        WriteClock(0, 0x20);
        TSRestoreTime();
        const pc::DosDate d = pc::dos_date();
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, 7);
        EXPECT_EQ(d.day, 4);
        const pc::DosTime t = pc::dos_time();
        EXPECT_EQ(t.hour, 12);
        EXPECT_EQ(t.minute, 34);
        EXPECT_NEAR(t.second, 20, 1);
        EXPECT_LT(t.hundredths + (t.second - 20) * 100, 100);  // set with hundredths 0
    }
}

TEST_F(RestoreTime, TheHostsClockIsNeverSet) {
    const std::time_t before = std::time(nullptr);
    WriteClock(9, 0x95);
    TSRestoreTime();
    EXPECT_EQ(pc::dos_date().year, 1995);
    EXPECT_LE(std::time(nullptr) - before, 2);
    std::tm t{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &t);
    EXPECT_GE(t.tm_year + 1900, 2024);
}

}  // namespace
