/*
 * Builds one small song from fixed formulas and packs it into two file layouts. Both writers ask
 * At for the cells in pattern, row, channel order and take their samples from Wave, so a musical
 * change made there reaches both files. The MOD spends four bytes on every cell and stores
 * periods, while the module stores note numbers and leaves empty cells out.
 */
#include "synthetic_song.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/dsik/pitch.h"
#include "tests/songintro/module_bytes.h"

namespace songintro_bench {
namespace {

using namespace songintro_test;

constexpr int kChannels = 4;
constexpr int kRows = 64;
constexpr int kPatterns = 8;
constexpr int kOrders = 16;
constexpr int kSampleBytes = 2048;  // even: MOD lengths count words
constexpr int kFirstNote = 37;      // the MOD's period range: notes 37 ... 72
constexpr int kNotes = 36;

struct Cell {
    int note = 0;  // 0: none
    int instrument = 0;
    int command = 0, param = 0;
};

// Instrument i: a looped wave of its own shape.
std::string Wave(int i) {
    // A cycle is 64 samples, so 2048 bytes hold 32 whole cycles and the looped waves join without
    // a jump.
    std::string bytes(kSampleBytes, '\0');
    // The fixed seed gives both files the same drum bytes.
    uint32_t noise = 12345;
    for (int b = 0; b < kSampleBytes; ++b) {
        const double phase = (b % 64) / 64.0;
        double v = 0;
        switch (i) {
            case 0:
                v = std::sin(2 * M_PI * phase);
                break;
            case 1:
                v = phase < 0.5 ? 0.7 : -0.7;
                break;
            case 2:
                v = 2 * phase - 1;
                break;
            default:
                noise = noise * 1103515245 + 12345;
                v = ((noise >> 16) & 0xFF) / 128.0 - 1;
                v *= std::exp(-b / 600.0);
        }
        // Scaling by 100 keeps the values from -100 to 100, within a signed byte.
        bytes[static_cast<size_t>(b)] =
            static_cast<char>(static_cast<int8_t>(std::lround(100 * v)));
    }
    return bytes;
}

// The song: a bass line, chords with arpeggios, a lead with vibrato and slides, drums.
Cell At(int pattern, int row, int channel) {
    Cell c;
    const int step = row % 16;
    // The root moves 5 semitones a pattern and 7 every 16 rows, wrapped to an octave: pattern 3,
    // row 32 gives (15 + 14) % 12 = 5, so the bass plays note 42.
    const int root = (pattern * 5 + row / 16 * 7) % 12;
    switch (channel) {
        case 0:
            if (row % 4 == 0) c = {kFirstNote + root, 1, 0xA, 0x02};
            break;
        case 1:
            if (step == 0)
                c = {kFirstNote + 12 + root, 2, 0x0, 0x47};
            else
                c.command = 0x0, c.param = 0x47;
            break;
        case 2:
            // The wrapped offset is at most 11, so the highest note is 37 + 24 + 11 = 72, the top
            // of the range. Rows 3, 9, 15 and so on name no instrument, as command 3 slides the
            // sounding one to the new note.
            if (row % 6 == 0)
                c = {kFirstNote + 24 + (root + row) % 12, 3, 0x4, 0x46};
            else if (row % 6 == 3)
                c = {kFirstNote + 24 + (root + row + 5) % 12, 0, 0x3, 0x08};
            break;
        default:
            if (row % 2 == 0) c = {kFirstNote + 20, 4, 0xC, row % 8 == 0 ? 64 : 32};
    }
    return c;
}

// Notes count from 1, so note 37 reads entry 36; the caller must keep note 0 away.
uint16_t PeriodOf(int note) {
    return pc::dsik::kPeriods[static_cast<size_t>(note - 1)];
}

std::string Be16(uint16_t v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}

}  // namespace

std::string SyntheticMod() {
    std::string mod = std::string("SYNTHETIC BENCH SONG", 20);
    for (int i = 0; i < 31; ++i) {
        std::string name(22, '\0');
        const bool used = i < kChannels;
        mod += name + Be16(used ? kSampleBytes / 2 : 0) + '\0' + static_cast<char>(used ? 64 : 0);
        // Loop lengths count words too, and a length of 1 means no loop.
        mod += Be16(0) + Be16(used ? (i == 3 ? 1 : kSampleBytes / 2) : 1);
    }
    mod += static_cast<char>(kOrders);
    mod += static_cast<char>(127);
    // Players take the number of stored patterns from the highest entry, here 7, so the last
    // pattern must appear in the orders.
    for (int o = 0; o < 128; ++o) mod += static_cast<char>(o < kOrders ? o % kPatterns : 0);
    mod += "M.K.";
    for (int p = 0; p < kPatterns; ++p) {
        for (int r = 0; r < kRows; ++r) {
            for (int ch = 0; ch < kChannels; ++ch) {
                const Cell c = At(p, r, ch);
                const uint16_t period = c.note ? PeriodOf(c.note) : 0;
                // The instrument number is split around the 12-bit period: instrument 4 with
                // command 0xC puts 0 in this byte's high half and makes the third byte 0x4C.
                mod += static_cast<char>((c.instrument & 0xF0) | (period >> 8));
                mod += static_cast<char>(period & 0xFF);
                mod += static_cast<char>((c.instrument & 0x0F) << 4 | c.command);
                mod += static_cast<char>(c.param);
            }
        }
    }
    for (int i = 0; i < kChannels; ++i) mod += Wave(i);
    return mod;
}

std::string SyntheticModule() {
    SongHeader header;
    header.name = "SYNTHETIC BENCH SONG";
    header.num_orders = kOrders;
    header.num_channels = kChannels;
    header.master_volume = 128;
    std::string song = SongRecord(header);
    for (int o = 0; o < kOrders; ++o)
        song[static_cast<size_t>(64 + o)] = static_cast<char>(o % kPatterns);
    const uint8_t pan[kChannels] = {0, 128, 128, 0};  // the MOD's hard left and right
    for (int ch = 0; ch < kChannels; ++ch)
        song[static_cast<size_t>(48 + ch)] = static_cast<char>(pan[ch]);
    // Orders and pans must be written into the record before this, since later changes to it would
    // not reach chunks.
    std::string chunks = Chunk("SONG", song);
    for (int i = 0; i < kChannels; ++i) {
        InstHeader inst;
        inst.flags = i == 3 ? 0x02 : 0x03;  // signed; the drum does not loop
        inst.volume = 64;
        inst.loop_end = i == 3 ? 0 : kSampleBytes;
        chunks += InstChunk(Wave(i), inst);
    }
    for (int p = 0; p < kPatterns; ++p) {
        std::string rows;
        for (int r = 0; r < kRows; ++r) {
            for (int ch = 0; ch < kChannels; ++ch) {
                const Cell c = At(p, r, ch);
                uint8_t flags = static_cast<uint8_t>(ch);
                std::string parts;
                if (c.note) flags |= 0x80, parts += static_cast<char>(c.note);
                if (c.instrument) flags |= 0x40, parts += static_cast<char>(c.instrument);
                // Testing param as well keeps the arpeggio, whose command is 0.
                if (c.command || c.param)
                    flags |= 0x10,
                        parts += {static_cast<char>(c.command), static_cast<char>(c.param)};
                // The parts follow the flags as note, instrument, command, param: pattern 0, row
                // 0, channel 2 gives D2 3D 03 04 46. A stored cell has a high bit set, so its
                // flags byte cannot be mistaken for the zero that ends the row.
                if (flags & 0xF0) rows += static_cast<char>(flags) + parts;
            }
            rows += '\0';
        }
        chunks += PattChunk(rows);
    }
    return Form(chunks);
}

}  // namespace songintro_bench
