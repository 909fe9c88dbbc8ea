// The sound kit as the programs see it: the card record it starts from, the module and
// instrument records it plays, its sample memory, and the calls that start a device and
// play a module on it. A sample is handed to the kit with
// DSMAllocSampleData once its bytes are in main memory; the kit either plays it from there
// (main memory) or keeps its own copy (card memory, or nothing at all for the silent
// device), as DSMTypeOfRAM says.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::dsik {

// The card record, also the 8 bytes of the setup file. Little-endian, no padding.
struct DSMCard {
    uint8_t CardID;   // 0 none, 1 Sound Blaster, 2 Sound Blaster 2.01, 3 Sound Blaster Pro,
                      // 4 Sound Blaster 16, 5 Gravis Ultrasound; above 5 acts as 0
    uint8_t Flags;    // not interpreted
    uint16_t IOAddr;  // base port
    uint8_t IRQNum;
    uint8_t DRQNum;
    uint16_t MixRate;  // output rate, Hz
};
static_assert(sizeof(DSMCard) == 8);

enum CardId : uint8_t {
    kCardNone = 0,
    kCardSoundBlaster = 1,
    kCardSoundBlaster201 = 2,
    kCardSoundBlasterPro = 3,
    kCardSoundBlaster16 = 4,
    kCardUltrasound = 5,
};

constexpr int kSongNameLength = 28;
constexpr int kMaxChannels = 16;
constexpr int kMaxOrders = 128;

// The song header, 192 bytes, laid out as the module file stores it.
struct DSMSong {
    char SongName[kSongNameLength];
    uint16_t Version;               // stored, not interpreted
    uint16_t Flags;                 // stored, not interpreted
    uint32_t Pad;                   // stored, not interpreted
    uint16_t NumOrders;             // entries of Orders played; the low byte counts
    uint16_t NumSamples;            // stored, not interpreted
    uint16_t NumPatterns;           // stored, not interpreted
    uint16_t NumChannels;           // channel c plays on voice c
    uint8_t GlobalVolume;           // stored, not interpreted
    uint8_t MasterVolume;           // overall mixing level
    uint8_t InitTempo;              // ticks per row
    uint8_t InitBPM;                // ticks come at InitBPM * 2 / 5 a second
    uint8_t ChanMap[kMaxChannels];  // balance: 0 left, 64 centre, 128 right
    uint8_t Orders[kMaxOrders];     // pattern numbers; 128 and above are skipped
};
static_assert(sizeof(DSMSong) == 192);

// Instrument flags.
enum : uint16_t {
    kSampleLooped = 0x0001,  // plays on from LoopStart to LoopEnd
    kSampleSigned = 0x0002,  // bytes in two's complement; clear: unsigned, 80h silence
    kSampleDelta = 0x0004,   // each byte is added to the one decoded before it
};

constexpr int kFileNameLength = 13;
constexpr int kSampleNameLength = 28;

// One instrument: an 8-bit mono sample and how it plays. Once the kit has taken the
// sample, Flags describe the bytes it plays (signed, not delta-coded) and Address is the
// kit's to interpret: the main-memory bytes, its own copy, or null when it keeps none.
struct DSMInst {
    char FileName[kFileNameLength];  // not interpreted
    uint16_t Flags;
    uint8_t Volume;      // 0..64
    uint32_t Length;     // sample bytes
    uint32_t LoopStart;  // inclusive
    uint32_t LoopEnd;    // exclusive
    uint8_t* Address;    // the sample; null when Length is 0
    uint16_t MidCRate;   // Hz of middle C (note 49)
    uint16_t Period;     // 3579364 / rate; not used by the player
    char SampleName[kSampleNameLength];
};

// One pattern: 64 packed rows, in a block of exactly Length bytes.
struct DSMPatt {
    uint16_t Length;  // of the whole block, this field included
    uint8_t Data[];   // Length - 2 bytes
};

constexpr int kMaxInstruments = 100;
constexpr int kMaxPatterns = 128;

// A loaded module; unused slots are null.
struct DSM {
    DSMSong Song;
    DSMInst* Inst[kMaxInstruments];  // instrument 1 is Inst[0]
    DSMPatt* Patt[kMaxPatterns];
};

// Kinds of sample memory (DSMTypeOfRAM).
enum SampleRam : int {
    kRamNone = 0,  // the kit is not initialised
    kRamMain = 1,  // samples play from the main-memory bytes the caller keeps
    kRamOwn = 2,   // the kit keeps its own copy (card memory) or none (silent device)
};

int DSMTypeOfRAM();
// 0: the sample is playable (the bytes converted in place for main memory; Address replaced
// by the kit's own reference for its own memory). Non-zero: no room, or no kit.
int DSMAllocSampleData(DSMInst* Inst);
// The kit forgets the sample and frees its own copy; Address is then null when it was the
// kit's, and untouched (the caller's main memory) otherwise.
void DSMFreeSampleData(DSMInst* Inst);

// Starts the card the record names: 0 when it is ready, non-zero when it does not answer
// (a card is found only at its factory port, 220h) or there is no sound output to play
// it on; nothing was started then. Card ids above 5 are the silent device.
int DSMInit(const DSMCard* Card);
// Stops the music and shuts the device down; nothing when the kit is not initialised.
void DSMDone();
// One voice for each of the song's channels (at most 16), and the overall level 0-255.
void DSMSetupVoices(int NumVoices, int MasterVolume);
// Plays the module from its first order, row 0, until stopped; 0, or 1 when the kit is
// not initialised or there is no module.
int DSMPlayMusic(DSM* Module);
// Every music voice sounds at its own volume x Volume / 256 (0-255).
void DSMSetMusicVolume(int Volume);
// Halts the song and silences its voices.
void DSMStopMusic();
// Keeps the output fed: called regularly (from the timer interrupt) while music plays.
void DSMPoll();

}  // namespace pc::dsik
