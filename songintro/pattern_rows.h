// The packed rows of a pattern: 64 rows, each a run of events ended by a 00h byte. An
// event is a flag byte (bits 0-3 the channel; bit 7 a note follows, bit 6 an instrument,
// bit 5 a volume, bit 4 a command and its parameter), then those parts in that order.
#pragma once

#include <cstdint>

#include "platform/dsik/sound.h"

namespace songintro {

constexpr int kPatternRows = 64;

enum : uint8_t {
    kEventChannel = 0x0F,
    kEventCommand = 0x10,
    kEventVolume = 0x20,
    kEventInstrument = 0x40,
    kEventNote = 0x80,
    kRowEnd = 0x00,
    kNoVolume = 0xFF,  // an absent volume
};

// One channel's event; absent parts are 0 (note, instrument, command and parameter) and
// kNoVolume.
struct TEvent {
    uint8_t Channel;
    uint8_t Note;
    uint8_t Instrument;
    uint8_t Volume;
    uint8_t Command;
    uint8_t Param;
};

// Reads the event whose flag byte is at `Pos` of the `Size` bytes at `Data`: the position
// after it, or -1 when the event runs past the data.
int ReadEvent(const uint8_t* Data, int Size, int Pos, TEvent* Event);
// The position after the row that starts at `Pos`, or -1 when it runs past the data.
int SkipRow(const uint8_t* Data, int Size, int Pos);
// True when the pattern's data hold all 64 rows.
bool PatternRowsComplete(const pc::dsik::DSMPatt* Patt);

}  // namespace songintro
