// What the kit's parts share behind its entry points: the mixer of the started device and
// its format, for the sample memory to stop voices that play a sample handed back, and for
// tests that watch them.
#pragma once

#include "platform/dsik/device.h"
#include "platform/dsik/mixer.h"

namespace pc::dsik {

// Valid while the kit is initialised; callers hold the machine's interrupt lock.
Mixer& kit_mixer();
// The format the started device plays in.
DeviceFormat kit_format();
// The sample is handed back: every voice that plays from it stops at once.
void forget_sample(const DSMInst* inst);

}  // namespace pc::dsik
