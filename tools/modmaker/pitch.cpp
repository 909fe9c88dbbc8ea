// The period table and the note names.
#include "pitch.h"

#include "module.h"

namespace modmaker {

namespace {

constexpr int kSemitones = 12;

// Indexed by note minus kLowestNote, twelve entries to an octave; a period halves, up to rounding,
// with each octave up.
constexpr std::array<uint16_t, kHighestNote> kPeriods = {
    6848, 6464, 6096, 5760, 5424, 5120, 4832, 4560, 4304, 4064, 3840, 3624, 3424, 3232, 3048, 2880,
    2712, 2560, 2416, 2280, 2152, 2032, 1920, 1812, 1712, 1616, 1524, 1440, 1356, 1280, 1208, 1140,
    1076, 1016, 960,  906,  856,  808,  762,  720,  678,  640,  604,  570,  538,  508,  480,  453,
    428,  404,  381,  360,  339,  320,  302,  285,  269,  254,  240,  226,  214,  202,  190,  180,
    170,  160,  151,  143,  135,  127,  120,  113,  107,  101,  95,   90,   85,   80,   75,   71,
    67,   63,   60,   56,   53,   50,   47,   45,   42,   40,   37,   35,   33,   31,   30,   28,
};

constexpr std::string_view kNames[kSemitones] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                                 "F#", "G-", "G#", "A-", "A#", "B-"};

}  // namespace

uint16_t note_period(int note) {
    // There is no range check: the note must lie between kLowestNote and kHighestNote, so 0 for
    // "no note" must not get here.
    return kPeriods[note - kLowestNote];
}

std::string note_name(int note) {
    int index = note - kLowestNote;
    // Note 49 has index 48: 48 % 12 = 0 gives "C-" and 48 / 12 = 4 gives the octave, so "C-4".
    return std::string(kNames[index % kSemitones]) + char('0' + index / kSemitones);
}

int parse_note(std::string_view name) {
    if (name.size() != 3 || name[2] < '0' || name[2] > '9') return 0;
    for (int semitone = 0; semitone < kSemitones; ++semitone) {
        if (name.substr(0, 2) != kNames[semitone]) continue;
        // "A#3" is 3 * 12 + 10 + 1 = 47. "C-8" would be 97, past the table, and gives 0.
        int note = (name[2] - '0') * kSemitones + semitone + kLowestNote;
        return note <= kHighestNote ? note : 0;
    }
    return 0;
}

}  // namespace modmaker
