// The module player: steps a loaded module's order list, rows and ticks and keeps the
// state of every channel, setting the mixer's voices after each tick (channel c plays on
// voice c). It reads the records only; it never opens a file. Malformed song data is
// skipped: orders that name no loaded pattern, rows that run past their pattern's data,
// notes outside 1 ... 96, instruments that were not loaded, breaks past row 63.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dsik/mixer.h"
#include "platform/dsik/sound.h"

namespace pc::dsik {

constexpr int kRowsPerPattern = 64;
constexpr uint8_t kNoEventVolume = 0xFF;

// One channel's part of a row; absent parts are 0, the volume kNoEventVolume.
struct RowEvent {
    uint8_t note = 0;
    uint8_t instrument = 0;
    uint8_t volume = kNoEventVolume;
    uint8_t command = 0;
    uint8_t param = 0;
};

struct Channel {
    RowEvent event;      // the row being played
    int instrument = 0;  // 1-based; 0 before the first
    int note = 0;        // 0 before the first
    uint32_t rate = 0;   // Hz of middle C: the instrument's MidCRate, moved by fine-tune
    int period = 0;      // base period
    int sounding_period = 0;
    int target = 0;  // tone portamento target period
    int porta_speed = 0;
    int volume = 0;  // 0 ... 64
    int sounding_volume = 0;
    int balance = kCentreBalance;
    int vibrato_rate = 0, vibrato_depth = 0;
    uint8_t vibrato_pos = 0;
    int tremolo_rate = 0, tremolo_depth = 0;
    uint8_t tremolo_pos = 0;
    std::array<int, 3> arpeggio{};  // periods of note, note + x, note + y
    bool note_delayed = false;      // the row's note starts on a later tick of its row, its
                                    // period with it
};

struct Music {
    const DSM* module = nullptr;
    Mixer* mixer = nullptr;
    bool playing = false;
    int channels = 0;
    int order = 0;     // position in the order list
    int pattern = -1;  // the pattern played; -1 when no order names a loaded one
    int row = 0;
    int row_offset = 0;   // where the next row starts in the pattern's data
    int speed = 6;        // ticks a row
    int tick = 0;         // within the row; 0 is the row tick
    int tempo = 125;      // BPM: ticks come at tempo * 2 / 5 a second
    int jump_order = -1;  // set by a position jump, for after this row
    int break_row = -1;   // set by a pattern break, for after this row
    int marker = 0;
    std::array<Channel, kMaxChannels> channel{};
};

// Silences the song's voices, sets their balance and starts at the first playable order,
// row 0, with the header's speed and tempo.
void music_start(Music& music, const DSM* module, Mixer& mixer);
// Halts the sequencer and silences the song's voices.
void music_stop(Music& music);
// One tick: the row tick reads the row, the others run the commands; then the voices are
// set and the song moves on.
void music_tick(Music& music);

// Helpers the commands share.
const DSMInst* current_instrument(const Music& music, const Channel& ch);
void restart_instrument(Music& music, int voice, uint32_t offset);
// The note sounds: the instrument from its first byte, vibrato and tremolo from the start.
void sound_note(Music& music, int voice);
// The row's note becomes the channel's, with its period, and sounds.
void start_note(Music& music, int voice);

}  // namespace pc::dsik
