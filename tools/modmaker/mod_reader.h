// A 4-channel ProTracker MOD ("M.K." and the 4-channel forms of the same layout: "M!K!",
// "M&K!", "FLT4", "4CHN", "N.T.") -> module records. Every size and offset of the file is
// checked against its length; anything else is refused with a message saying why.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "module.h"

namespace modmaker {

// The balance of the four channels: left, right, right, left, half-way to each side.
constexpr std::array<uint8_t, 4> kModBalance = {32, 96, 96, 32};

// What the module format cannot carry, by name ("E6x pattern loop"), with how often the
// file used it.
using Dropped = std::map<std::string, int>;

// False with `error` set when `bytes` is not a 4-channel MOD or is cut short.
bool read_mod(const std::vector<uint8_t>& bytes, Module* module, Dropped* dropped,
              std::string* error);

}  // namespace modmaker
