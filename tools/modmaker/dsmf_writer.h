// Records -> the bytes of a module file: a RIFF form "DSMF" holding one "SONG" chunk, one
// "INST" chunk per instrument and one "PATT" chunk per pattern.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "module.h"

namespace modmaker {

constexpr int kSongBytes = 192;
constexpr int kInstrumentBytes = 64;

// Instrument flags.
constexpr uint16_t kLooped = 1 << 0;
constexpr uint16_t kSigned = 1 << 1;

// Pattern event flags: the channel in the low nibble, then which parts follow.
constexpr uint8_t kChannelMask = 0x0F;
constexpr uint8_t kHasCommand = 1 << 4;
constexpr uint8_t kHasVolume = 1 << 5;
constexpr uint8_t kHasInstrument = 1 << 6;
constexpr uint8_t kHasNote = 1 << 7;
constexpr uint8_t kEndOfRow = 0;

// The packed rows of one pattern, without the length word in front.
std::vector<uint8_t> pack_pattern(const Pattern& pattern);

// The whole file. False with `error` set when the module breaks a limit of the format (too
// many channels, orders, instruments or patterns, a pattern or loop out of bounds).
bool write_dsmf(const Module& module, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace modmaker
