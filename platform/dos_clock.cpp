// The DOS date and time, and file times in DOS form.
#include <ctime>

#include "platform/dos.h"
#include "platform/dos_host.h"

namespace pc {

namespace {

constexpr int kDosEpochYear = 1980;  // packed dates count years from here
constexpr int kLastDosYear = kDosEpochYear + 127;
constexpr int kTmEpochYear = 1900;
constexpr long kNsPerHundredth = 10'000'000;

// The program's clock: the host's local time. Every DOS date and time is read here, so a
// clock of the program's own (an offset from the host's) changes only this function.
std::tm program_clock(long* hundredths) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    if (hundredths) *hundredths = now.tv_nsec / kNsPerHundredth;
    return local;
}

}  // namespace

DosDate dos_date() {
    std::tm t = program_clock(nullptr);
    return {t.tm_year + kTmEpochYear, t.tm_mon + 1, t.tm_mday, t.tm_wday};
}

DosTime dos_time() {
    long hundredths = 0;
    std::tm t = program_clock(&hundredths);
    return {t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(hundredths)};
}

namespace dos_host {

// Date: bits 9-15 year - 1980, 5-8 month, 0-4 day. Time: bits 11-15 hour, 5-10 minute,
// 0-4 seconds / 2. Times outside 1980-2107 are held at the nearest end.
void pack_file_time(const struct timespec& when, uint16_t* date, uint16_t* time) {
    constexpr int kYearShift = 9, kMonthShift = 5, kHourShift = 11, kMinuteShift = 5;
    constexpr int kLastMonth = 12, kLastDay = 31, kLastHour = 23, kLastMinute = 59;
    constexpr int kLastSecond = 58;
    std::tm t{};
    localtime_r(&when.tv_sec, &t);
    int year = t.tm_year + kTmEpochYear, month = t.tm_mon + 1, day = t.tm_mday;
    int hour = t.tm_hour, minute = t.tm_min, second = t.tm_sec;
    if (year < kDosEpochYear) {
        year = kDosEpochYear;
        month = day = 1;
        hour = minute = second = 0;
    } else if (year > kLastDosYear) {
        year = kLastDosYear;
        month = kLastMonth;
        day = kLastDay;
        hour = kLastHour;
        minute = kLastMinute;
        second = kLastSecond;
    }
    *date =
        static_cast<uint16_t>((year - kDosEpochYear) << kYearShift | month << kMonthShift | day);
    *time = static_cast<uint16_t>(hour << kHourShift | minute << kMinuteShift | second / 2);
}

}  // namespace dos_host
}  // namespace pc
