// Instruments made from numbers: drums from swept sines and shaped noise, tones from
// harmonics (with a slow chorus for pads) or from two-operator FM. The same settings give
// the same sample bytes on every run.
#pragma once

#include <map>
#include <string>

#include "module.h"

namespace modmaker {

// Tones play at the period table's own rate, so every note sounds at the table's exact
// period. One cycle of a tone is 32 samples at octave=0, 64 at octave=1, 128 at octave=2:
// the more samples a cycle, the more harmonics a low note keeps. A tone's note C-4 (49)
// sounds at 8363 / 32 Hz, its notes are therefore moved up 12 semitones an octave, and its
// loops hold whole cycles, so they close without a click.
constexpr uint16_t kToneRate = 8363;
constexpr int kCycleSamples = 32;
// Drums are struck at C-4 (49), which plays them at this rate.
constexpr uint16_t kDrumRate = 22050;

using Settings = std::map<std::string, std::string>;

// The kinds and their settings (seconds, Hz, 0..1 levels):
//   kick   high low sweep decay length drive
//   snare  tone noise decay length
//   hat    decay length
//   tone   wave (saw square triangle sine organ) octave harmonics attack decay level
//          bright sustain detune
//   fm     octave ratio index index_end attack decay level
// All kinds take volume (0..64). A tone or fm with level 0 dies away and does not loop.
// `shift` receives the semitones its notes are moved up by (12 per octave, 0 for drums).
// False with `error` set for an unknown kind or setting or a value out of its range.
bool synthesize(const std::string& kind, const Settings& settings, Instrument* inst, int* shift,
                std::string* error);

}  // namespace modmaker
