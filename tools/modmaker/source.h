// A module as libxmp read it, before it is played through: its patterns of any length with
// up to two effects a cell in libxmp's numbering, its order list with the format's own
// markers, and the header and instruments already in the module format's records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "losses.h"
#include "module.h"
#include "module_format.h"

namespace modmaker {

constexpr uint8_t kNoteOff = 0xFF;  // a key-off, note cut or fade: the note falls silent
constexpr int kSourceMiddleC = 61;  // libxmp's note that plays a sample at its own rate
constexpr int kEndOfSong = 0xFF;    // an order entry that ends the song
constexpr int kSourceEffects = 2;   // libxmp's main effect and the volume column's

struct SourceEffect {
    uint8_t code = 0;  // libxmp's effect number
    uint8_t param = 0;
};

struct SourceCell {
    uint8_t note = 0;  // libxmp's note, 0 for none, or kNoteOff
    uint8_t instrument = 0;
    uint8_t volume = kNoVolume;  // 0 to 64
    std::array<SourceEffect, kSourceEffects> effects{};
};

struct SourcePattern {
    int rows = 0;
    std::vector<SourceCell> cells;  // row by row, `channels` cells a row
};

struct Source {
    ModuleFormat format;
    int channels = 0;
    std::vector<int> orders;  // pattern numbers; kEndOfSong ends, others naming none skip
    int restart = 0;          // the order the song goes on at after its end
    std::vector<SourcePattern> patterns;
    std::vector<int> note_shift;  // semitones added to each instrument's notes
    Module module;                // header and instruments; no patterns or orders yet

    const SourceCell& cell(int pattern, int row, int channel) const {
        return patterns[size_t(pattern)].cells[size_t(row * channels + channel)];
    }
};

// Reads `bytes` through libxmp. False with `error` set ("an IT module with 32 channels: at
// most 16 are played") when libxmp cannot read it or it goes past the module format.
bool read_source(const std::vector<uint8_t>& bytes, Source* source, Losses* losses,
                 std::string* error);

}  // namespace modmaker
