/*
 * Packs events and rows into the byte form the player reads and builds a module around them. The
 * constructor sets up two instruments and a playable header; a test then adds patterns, sets the
 * orders and hands out the module. The module holds bare pointers into the Song, so the Song has
 * to outlive its use and stay where it was built.
 */
#include "song_fixture.h"

#include <cstring>

namespace dsik_test {

using namespace pc::dsik;

std::string Ev(int channel, int note, int instrument, int volume, int command, int param) {
    std::string e(1, static_cast<char>(channel));
    // The first byte holds the channel and a flag for each part that follows, in the order note,
    // instrument, volume, command. Ev(0, 49, 1) gives 0xC0, 49, 1.
    if (note) e[0] = static_cast<char>(e[0] | 0x80), e += static_cast<char>(note);
    if (instrument) e[0] = static_cast<char>(e[0] | 0x40), e += static_cast<char>(instrument);
    if (volume >= 0) e[0] = static_cast<char>(e[0] | 0x20), e += static_cast<char>(volume);
    if (command >= 0) {
        e[0] = static_cast<char>(e[0] | 0x10);
        e += static_cast<char>(command);
        e += static_cast<char>(param);
    }
    return e;
}

std::string Rows(const std::map<int, std::string>& rows) {
    std::string out;
    for (int r = 0; r < 64; ++r) {
        const auto found = rows.find(r);
        if (found != rows.end()) out += found->second;
        // A zero byte ends a row, so an event on channel 0 with no parts, itself a zero byte,
        // would end the row early.
        out += '\0';
    }
    return out;
}

Song::Song() {
    for (int i = 0; i < 2; ++i) {
        bytes_[i].resize(kSampleBytes);
        // b * 4 wraps every 64 bytes; read as signed, the wave climbs from 0 to 124, jumps to -128
        // and climbs again to -4.
        for (int b = 0; b < kSampleBytes; ++b)
            bytes_[i][static_cast<size_t>(b)] = static_cast<uint8_t>(b * 4);
        DSMInst& inst = inst_[i];
        inst.Flags = kSampleLooped | kSampleSigned;
        inst.Length = kSampleBytes;
        inst.LoopStart = 0;
        inst.LoopEnd = kSampleBytes;
        inst.Address = bytes_[i].data();
        inst.MidCRate = static_cast<uint16_t>(8363 * (i + 1));
        inst.Volume = static_cast<uint8_t>(i == 0 ? 40 : 20);
        module_.Inst[i] = &inst;
    }
    DSMSong& song = module_.Song;
    song.NumOrders = 1;
    song.NumChannels = 2;
    song.MasterVolume = 255;
    song.InitTempo = 6;
    song.InitBPM = 125;
    for (uint8_t& balance : song.ChanMap) balance = 64;
}

void Song::AddPattern(const std::string& rows) {
    // Length counts its own two bytes as well as the data.
    const size_t length = rows.size() + 2;
    auto* patt = static_cast<DSMPatt*>(std::malloc(length));
    patt->Length = static_cast<uint16_t>(length);
    std::memcpy(patt->Data, rows.data(), rows.size());
    // The pattern's number is the count before this one is added, so the store has to come before
    // the emplace_back.
    module_.Patt[patterns_.size()] = patt;
    patterns_.emplace_back(patt);
}

void Song::SetOrders(const std::vector<int>& orders) {
    module_.Song.NumOrders = static_cast<uint16_t>(orders.size());
    for (size_t i = 0; i < orders.size(); ++i)
        module_.Song.Orders[i] = static_cast<uint8_t>(orders[i]);
}

}  // namespace dsik_test
