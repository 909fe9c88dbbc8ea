// A tracker module of any format libxmp reads (MOD in all its variants, S3M, XM, IT, MTM,
// 669, MED and more) -> the module format's records, played as it was written: its loops,
// delays, jumps and effect memories worked out into the order list and patterns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "losses.h"
#include "module.h"
#include "song_pieces.h"

namespace modmaker {

struct Conversion {
    std::string format;  // what the file is: "an S3M module"
    Module module;
    RowMap rows;  // the module's order and row that each converted row plays
};

// False with `error` set ("an IT module with 32 channels: at most 16 are played") when the
// file cannot be read or does not fit the module format; what is not carried goes to
// `losses`.
bool convert_module(const std::vector<uint8_t>& bytes, Conversion* conversion, Losses* losses,
                    std::string* error);

}  // namespace modmaker
