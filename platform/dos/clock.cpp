// The DOS date and time, and file times in DOS form.
#include <cstdint>
#include <ctime>

#include "platform/dos.h"
#include "platform/dos/host.h"

namespace pc {

namespace {

constexpr int kDosEpochYear = 1980;  // packed dates count years from here
constexpr int kLastDosYear = kDosEpochYear + 127;
constexpr int kTmEpochYear = 1900;
constexpr long kNsPerHundredth = 10'000'000;
constexpr int64_t kNsPerSecond = 1'000'000'000;
constexpr int kLastSetYear = 2099;  // DOS takes dates up to here
constexpr int kDosInvalid = 0xFF;

// The program's clock runs this far ahead of the host's (behind when negative).
int64_t clock_offset_ns = 0;

int64_t host_now_ns() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// The program's clock: the host's local time moved by what the program set. Every DOS
// date and time is read here.
std::tm program_clock(long* hundredths) {
    const int64_t now = host_now_ns() + clock_offset_ns;
    const std::time_t seconds = static_cast<std::time_t>(now / kNsPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    if (hundredths) *hundredths = static_cast<long>(now % kNsPerSecond / kNsPerHundredth);
    return local;
}

// Moves the program's clock so that it reads `wanted` (local time) now.
void set_program_clock(std::tm wanted, long hundredths) {
    wanted.tm_isdst = -1;
    const std::time_t target = std::mktime(&wanted);
    const int64_t target_ns =
        static_cast<int64_t>(target) * kNsPerSecond + hundredths * kNsPerHundredth;
    clock_offset_ns = target_ns - host_now_ns();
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

int dos_set_date(int year, int month, int day) {
    if (year < kDosEpochYear || year > kLastSetYear || month < 1 || month > 12 || day < 1)
        return kDosInvalid;
    long hundredths = 0;
    std::tm t = program_clock(&hundredths);
    t.tm_year = year - kTmEpochYear;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    // A day past the month's end would roll over into the next month: refused.
    std::tm check = t;
    check.tm_isdst = -1;
    std::mktime(&check);
    if (check.tm_mday != day) return kDosInvalid;
    set_program_clock(t, hundredths);
    return 0;
}

int dos_set_time(int hour, int minute, int second, int hundredths) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        hundredths < 0 || hundredths > 99)
        return kDosInvalid;
    std::tm t = program_clock(nullptr);
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    set_program_clock(t, hundredths);
    return 0;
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
