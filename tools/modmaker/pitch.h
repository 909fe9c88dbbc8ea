// Pitch as the player reckons it: the period table of the 96 notes (note 49 is the period
// 428 that plays a sample at its middle-C rate), and the notes' names.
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

// "C-4", "C#4", ... for notes 1 to 96 (note 1 is C-0, note 49 is C-4).
std::string note_name(int note);
// The note of such a name, or 0 when `name` is not one.
int parse_note(std::string_view name);

}  // namespace modmaker
