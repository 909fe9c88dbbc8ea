// The records of a module as the pack's music format holds them: the song header, the
// instruments with their 8-bit sample data, and the patterns as rows of events. The writer
// packs them into a "DSMF" file; the song source and the MOD reader fill them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace modmaker {

constexpr int kRows = 64;  // every pattern holds exactly 64 rows
constexpr int kMaxChannels = 16;
constexpr int kMaxInstruments = 100;
constexpr int kMaxPatterns = 128;
constexpr int kMaxOrders = 128;
constexpr int kFirstSkippedOrder = 128;  // order entries from here on are skipped
constexpr int kMaxVolume = 64;
constexpr int kCentre = 64;  // balance: 0 full left, 64 centre, 128 full right
constexpr int kFullRight = 128;
constexpr int kLowestNote = 1;
constexpr int kHighestNote = 96;
constexpr int kMiddleC = 49;  // the note that plays a sample at its middle-C rate
constexpr uint8_t kNoVolume = 0xFF;
constexpr int kDefaultSpeed = 6;    // ticks per row
constexpr int kDefaultTempo = 125;  // beats per minute: 50 ticks a second
// The overall mixing level handed to the sound kit with the voice count: full level. The
// song is mixed with headroom of its own.
constexpr uint8_t kMasterVolume = 255;
constexpr uint8_t kGlobalVolume = 64;  // stored, not interpreted

// Commands of the pattern data (the high nibble of a parameter selects the 0Eh form).
enum Command : uint8_t {
    kArpeggio = 0x0,
    kSlideUp = 0x1,
    kSlideDown = 0x2,
    kTonePortamento = 0x3,
    kVibrato = 0x4,
    kPortamentoVolumeSlide = 0x5,
    kVibratoVolumeSlide = 0x6,
    kTremolo = 0x7,
    kBalance = 0x8,
    kSampleOffset = 0x9,
    kVolumeSlide = 0xA,
    kOrderJump = 0xB,
    kSetVolume = 0xC,
    kPatternBreak = 0xD,
    kExtended = 0xE,
    kSpeedTempo = 0xF,
};
constexpr int kFirstTempo = 0x20;  // 0Fh parameters from here on set the tempo

// One channel's part of a row. A missing note or instrument is 0, a missing volume
// kNoVolume, a missing command 0 with parameter 0.
struct Event {
    uint8_t channel = 0;
    uint8_t note = 0;
    uint8_t instrument = 0;
    uint8_t volume = kNoVolume;
    uint8_t command = 0;
    uint8_t parameter = 0;

    bool empty() const {
        return note == 0 && instrument == 0 && volume == kNoVolume && command == 0 &&
               parameter == 0;
    }
};

struct Pattern {
    std::array<std::vector<Event>, kRows> rows;
};

// One instrument: signed 8-bit mono sample bytes played at `mid_c_rate` Hz by note 49.
struct Instrument {
    std::string name;       // at most 28 characters are kept
    std::string file_name;  // at most 12 characters are kept
    uint8_t volume = kMaxVolume;
    uint16_t mid_c_rate = 8363;
    bool looped = false;
    uint32_t loop_start = 0;  // first byte of the loop
    uint32_t loop_end = 0;    // byte after the loop
    std::vector<int8_t> data;
};

struct Song {
    std::string name;  // at most 28 characters are kept
    uint16_t channels = 4;
    uint8_t speed = kDefaultSpeed;
    uint8_t tempo = kDefaultTempo;
    uint8_t master_volume = kMasterVolume;
    std::array<uint8_t, kMaxChannels> balance{};  // filled with kCentre by the makers
    std::vector<uint8_t> orders;                  // the played entries, 1 to 128
};

struct Module {
    Song song;
    std::vector<Instrument> instruments;  // instrument 1 first
    std::vector<Pattern> patterns;        // pattern 0 first
};

}  // namespace modmaker
