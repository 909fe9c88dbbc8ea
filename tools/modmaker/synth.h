// Instruments made from numbers: drums from swept sines and shaped noise, tones from
// harmonics (with a slow chorus for pads) or from two-operator FM. The same settings give
// the same sample bytes on every run.
#pragma once

#include <map>
#include <string>

#include "module.h"

namespace modmaker {

// Every synthesized sample plays at this rate for note 49 (C-4); one cycle of C-4 is then
// exactly 64 samples, so tone loops hold whole cycles and close without a click.
constexpr uint16_t kSynthRate = 16744;
constexpr int kCycleSamples = 64;

using Settings = std::map<std::string, std::string>;

// The kinds and their settings (seconds, Hz, 0..1 levels):
//   kick   high low sweep decay length drive
//   snare  tone noise decay length
//   hat    decay length
//   tone   wave (saw square triangle sine organ) harmonics attack decay level bright
//          sustain detune
//   fm     ratio index index_end attack decay level
// All kinds take volume (0..64). A tone or fm with level 0 dies away and does not loop.
// False with `error` set for an unknown kind or setting or a value out of its range.
bool synthesize(const std::string& kind, const Settings& settings, Instrument* inst,
                std::string* error);

}  // namespace modmaker
