// The player's three tables and the pitch of a note: the period table P of 8 octaves, the
// half-sine S that shapes vibrato and tremolo, and the fine-tune rates F.
#pragma once

#include <array>
#include <cstdint>

namespace pc::dsik {

constexpr int kLowestNote = 1;
constexpr int kHighestNote = 96;
constexpr int kMiddleCNote = 49;  // plays the sample at its MidCRate
constexpr int kShortestPeriod = 28;
constexpr int kLongestPeriod = 6848;
constexpr uint32_t kPeriodClock = 3579364;  // a note sounds at kPeriodClock / period Hz
constexpr uint32_t kBaseRate = 8363;        // the rate P is reckoned at

// P(1) ... P(96).
extern const std::array<uint16_t, kHighestNote> kPeriods;
// S(i) = round(255 sin(pi i / 32)), i = 0 ... 31.
extern const std::array<uint8_t, 32> kHalfSine;
// F[y] = round(8363 * 2^(k/96)), k = y for y < 8, else y - 16.
extern const std::array<uint16_t, 16> kFineRates;

// The period of `note` (1 ... 96) for a sample at `rate` Hz: P(note) * 8363 / rate,
// within 28 ... 6848. A rate of 0 gives the longest period.
int note_period(int note, uint32_t rate);
// The frequency a period sounds at, Hz; periods outside 28 ... 6848 are taken at the limit.
uint32_t period_frequency(int period);

}  // namespace pc::dsik
