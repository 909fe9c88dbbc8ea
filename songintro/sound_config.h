// SOUND.CFG: the card record as its 8 bytes, in the current directory.
#pragma once

#include "platform/dsik/sound.h"

namespace songintro {

using pc::dsik::DSMCard;

extern const char* const kSoundConfigName;

// 0 when the first 8 bytes of the file were read into `Card`, else 1 (no file,
// or one shorter than 8 bytes). The values are not checked.
int DSMLoadSetup(DSMCard* Card);
// 0 when the 8 bytes of `Card` are in the file, else 1. The file is replaced safely: an
// earlier one stays as it was unless the new one was written and closed in full.
int DSMSaveSetup(const DSMCard* Card);

}  // namespace songintro
