// One effect of libxmp's numbering (its parameter's memory already resolved) as the module
// format carries it: a command of the player, a change of the song's course that the
// conversion plays out itself (jump, break, pattern loop, pattern delay), or nothing, with
// the name of what was dropped.
#pragma once

#include <cstdint>

#include "module_format.h"
#include "source.h"

namespace modmaker {

enum class Flow { kNone, kJump, kBreak, kLoop, kDelay };

struct MappedEffect {
    bool has_command = false;
    uint8_t command = 0;
    uint8_t parameter = 0;
    Flow flow = Flow::kNone;
    int value = 0;                  // the order, row, loop count or rows of delay
    const char* dropped = nullptr;  // what was not carried
};

// Where the channel stands when the effect plays.
struct EffectContext {
    const ModuleFormat* format = nullptr;
    int period = 0;         // the channel's note's period, for slides in fractions of a semitone
    uint32_t rate = 0;      // the channel's instrument's middle-C rate
    bool has_note = false;  // the row starts a note on the channel
};

MappedEffect map_effect(SourceEffect effect, const EffectContext& context);

}  // namespace modmaker
