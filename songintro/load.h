// The loader: a module file (a RIFF form "DSMF" of SONG, INST and PATT chunks) or a single
// RIFF WAVE sample into the records the sound kit plays, every instrument's sample handed
// to the kit. A failure returns null with the reason in DSMStatus and leaves nothing
// allocated; a success leaves DSMStatus as it was.
#pragma once

#include <cstdint>

#include "platform/dsik/sound.h"

namespace songintro {

using pc::dsik::DSM;
using pc::dsik::DSMInst;
using pc::dsik::DSMPatt;
using pc::dsik::DSMSong;

// Reasons of a failed load.
enum : int16_t {
    kLoadNoMemory = 1,      // main memory exhausted
    kLoadNoCardMemory = 2,  // the kit refused a sample (no room, or no kit)
    kLoadNotFound = 3,      // the file cannot be opened
    kLoadBadFormat = 4,     // not a file of the expected type, or more than the records hold
    kLoadDamaged = 5,       // a seek failed, a read came up short, or sizes do not match
};

extern int16_t DSMStatus;

// The sample bytes a module may hold in all, and a single sample file.
constexpr uint32_t kMaxSampleBytes = 16u << 20;

// The module of the RIFF form at `Offset` in the file.
DSM* DSMLoad(const char* FileName, int32_t Offset);
// Releases the module with all its instruments and patterns; null does nothing.
void DSMFree(DSM* Module);
// The 8-bit mono PCM WAVE sample at `Offset` in the file, as an instrument at volume 64.
DSMInst* DSMLoadSample(const char* FileName, int32_t Offset);
// Releases the instrument and its sample; null does nothing.
void DSMFreeSample(DSMInst* Inst);

}  // namespace songintro
