/*
 * Walks packed pattern events to check that all 64 rows end inside the data. Positions pass from
 * call to call, and -1 means the data ran out, which ends the walk.
 */
#include "songintro/pattern_rows.h"

namespace songintro {

int ReadEvent(const uint8_t* Data, int Size, int Pos, TEvent* Event) {
    if (Pos < 0 || Pos >= Size) return -1;
    const uint8_t Flags = Data[Pos++];
    *Event = TEvent{.Channel = static_cast<uint8_t>(Flags & kEventChannel),
                    .Note = 0,
                    .Instrument = 0,
                    .Volume = kNoVolume,
                    .Command = 0,
                    .Param = 0};
    // A command brings its parameter, so it counts two: a note with a command needs 3 bytes,
    // checked together before the first is read.
    const int Parts = (Flags & kEventNote ? 1 : 0) + (Flags & kEventInstrument ? 1 : 0) +
                      (Flags & kEventVolume ? 1 : 0) + (Flags & kEventCommand ? 2 : 0);
    if (Parts > Size - Pos) return -1;
    if (Flags & kEventNote) Event->Note = Data[Pos++];
    if (Flags & kEventInstrument) Event->Instrument = Data[Pos++];
    if (Flags & kEventVolume) Event->Volume = Data[Pos++];
    if (Flags & kEventCommand) {
        Event->Command = Data[Pos++];
        Event->Param = Data[Pos++];
    }
    return Pos;
}

int SkipRow(const uint8_t* Data, int Size, int Pos) {
    TEvent Event;
    while (Pos >= 0 && Pos < Size && Data[Pos] != kRowEnd) Pos = ReadEvent(Data, Size, Pos, &Event);
    // Steps over the row end byte; data that runs out without one fails.
    return Pos >= 0 && Pos < Size ? Pos + 1 : -1;
}

bool PatternRowsComplete(const pc::dsik::DSMPatt* Patt) {
    // Length includes its own two bytes, which are not in Data.
    const int Size = Patt->Length - 2;
    int Pos = 0;
    for (int Row = 0; Row < kPatternRows && Pos >= 0; ++Row) Pos = SkipRow(Patt->Data, Size, Pos);
    return Pos >= 0;
}

}  // namespace songintro
