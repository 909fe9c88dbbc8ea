// Pitch as the player reckons it: the period table of the 96 notes (note 49 is the period
// 428 that plays a sample at its middle-C rate) and the rates of the 16 finetune steps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace modmaker {

constexpr uint32_t kPeriodClock = 3579364;  // a period p sounds at kPeriodClock / p Hz
constexpr uint16_t kBaseRate = 8363;        // the rate whose periods are the table's own

// The period of note n (1 to 96) at the base rate.
uint16_t note_period(int note);

// The note whose period is nearest to `period` (measured as a pitch ratio), 1 to 96.
int nearest_note(int period);

// The middle-C rate of finetune step y (0 to 7 up, 8 to 15 down, in eighths of a semitone).
uint16_t finetune_rate(int step);

// "C-4", "C#4", ... for notes 1 to 96 (note 1 is C-0, note 49 is C-4).
std::string note_name(int note);
// The note of such a name, or 0 when `name` is not one.
int parse_note(std::string_view name);

}  // namespace modmaker
