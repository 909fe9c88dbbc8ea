/*
 * Turns notes into periods and periods into frequencies with integer arithmetic; higher notes have
 * smaller periods. The path is note_period() with the sample's rate, then period_frequency(), both
 * held to the same period limits. The half-sine and fine-tune tables are computed from their
 * formulas.
 */
#include "platform/dsik/pitch.h"

#include <algorithm>
#include <cmath>

namespace pc::dsik {

const std::array<uint16_t, kHighestNote> kPeriods = {
    6848, 6464, 6096, 5760, 5424, 5120, 4832, 4560, 4304, 4064, 3840, 3624,  //
    3424, 3232, 3048, 2880, 2712, 2560, 2416, 2280, 2152, 2032, 1920, 1812,  //
    1712, 1616, 1524, 1440, 1356, 1280, 1208, 1140, 1076, 1016, 960,  906,   //
    856,  808,  762,  720,  678,  640,  604,  570,  538,  508,  480,  453,   //
    428,  404,  381,  360,  339,  320,  302,  285,  269,  254,  240,  226,   //
    214,  202,  190,  180,  170,  160,  151,  143,  135,  127,  120,  113,   //
    107,  101,  95,   90,   85,   80,   75,   71,   67,   63,   60,   56,    //
    53,   50,   47,   45,   42,   40,   37,   35,   33,   31,   30,   28};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFineSteps = 96;  // eighths of a semitone in an octave

std::array<uint8_t, 32> half_sine() {
    std::array<uint8_t, 32> s{};
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<uint8_t>(std::lround(255 * std::sin(kPi * static_cast<double>(i) / 32)));
    return s;
}

std::array<uint16_t, 16> fine_rates() {
    std::array<uint16_t, 16> f{};
    for (int y = 0; y < 16; ++y) {
        // Entries 8 to 15 stand for -8 to -1: y = 8 gives 8363 * 2^(-8/96), rounded to 7894.
        const int k = y < 8 ? y : y - 16;
        f[static_cast<size_t>(y)] =
            static_cast<uint16_t>(std::lround(kBaseRate * std::pow(2.0, double(k) / kFineSteps)));
    }
    return f;
}

}  // namespace

// Initializers of globals in other source files must not rely on these two being filled yet.
const std::array<uint8_t, 32> kHalfSine = half_sine();
const std::array<uint16_t, 16> kFineRates = fine_rates();

int note_period(int note, uint32_t rate) {
    note = std::clamp(note, kLowestNote, kHighestNote);
    if (rate == 0) return kLongestPeriod;
    // Note 49 has 428 in the table: a rate of 8363 keeps it, 16726 halves it to 214.
    const uint64_t period = uint64_t{kPeriods[static_cast<size_t>(note - 1)]} * kBaseRate / rate;
    return static_cast<int>(std::clamp<uint64_t>(period, kShortestPeriod, kLongestPeriod));
}

uint32_t period_frequency(int period) {
    // The clamp also keeps the divisor from zero. Period 428 gives exactly 8363 Hz.
    return kPeriodClock /
           static_cast<uint32_t>(std::clamp(period, kShortestPeriod, kLongestPeriod));
}

}  // namespace pc::dsik
