// The numbers of a RIP command: base-36 digits, fixed places, short commands.
#include "ripview/args.h"

#include <gtest/gtest.h>

using namespace ripview;

namespace {

TEST(DecodeNumber, Table) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // A character that is no digit, lower case included, counts as -1 in its place: "a0" is -1 *
    // 36 + 0 = -36 and "1 " is 36 - 1 = 35.
    const Case cases[] = {
        {"", 0},    {"Z", 35},   {"ZZ", 1295}, {"10", 36},        {"0Z", 35},          {"z", -1},
        {"0a", -1}, {"a0", -36}, {"7", 7},     {"ZZZZ", 1679615}, {"ZZZZZ", 60466175}, {"1 ", 35},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ArgAt, Table) {
    struct Case {
        const char* name;
        const char* s;
        int position, width;
        uint16_t value;
    };
    // Positions count from 1, with the command letter at 1, so "c0E" has its number at 2. "AZ" is
    // 10 * 36 + 35 = 395.
    const Case cases[] = {
        {"two digits after the letter", "c0E", 2, 2, 14},
        {"a later argument", "L0102AZ", 6, 2, 395},
        {"past the end reads 0", "L01", 4, 2, 0},
        {"far past the end reads 0", "L", 40, 2, 0},
        {"one digit left reads as that digit", "L01Z", 4, 2, 35},
        {"four digits", "=00ZZZZ01", 4, 4, 1679615 & 0xFFFF},
        {"one digit", "1I0000001x", 9, 1, 1},
        {"negative values keep their low 16 bits", "Xa0", 2, 2, 0xFFDC},
        {"the command letter itself", "Z", 1, 1, 35},
    };
    for (const Case& c : cases) EXPECT_EQ(ArgAt(c.s, c.position, c.width), c.value) << c.name;
    // The same 16 bits as 0xFFDC above, read as signed.
    EXPECT_EQ(SignedArgAt("Xa0", 2, 2), -36);
}

}  // namespace
