// The sixteen commands of a row and the extended ones of command 0Eh: one short function
// for the row tick and one for the other ticks, chosen through a table.
#pragma once

#include "platform/dsik/player.h"

namespace pc::dsik {

using CommandStep = void (*)(Music& music, int voice, int x, int y);

struct Command {
    CommandStep row;   // on the row tick; null: nothing
    CommandStep tick;  // on the other ticks; null: nothing
};

// The command of the event, or one that does nothing.
const Command& command_of(const RowEvent& event);

constexpr uint8_t kArpeggio = 0x0, kTonePortamento = 0x3, kVibrato = 0x4, kExtended = 0xE;
constexpr uint8_t kNoteDelay = 0xD;  // x of the extended command that holds a note back

}  // namespace pc::dsik
