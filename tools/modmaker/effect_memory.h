// Effects whose parameter 0 means "the last one again", resolved as the song is played, so
// that the module format's commands, which have no such memory, get the value itself.
#pragma once

#include <cstdint>
#include <map>

#include "module_format.h"
#include "source.h"

namespace modmaker {

// One channel's remembered parameters, by the group of effects that share them.
using EffectMemory = std::map<int, uint8_t>;

// `effect` with a parameter 0 replaced by the remembered one; a non-zero one is remembered.
SourceEffect with_memory(SourceEffect effect, Family family, EffectMemory* memory);

}  // namespace modmaker
