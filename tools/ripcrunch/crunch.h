// The crunched text-screen form: a screen image (80x25 cells of character and attribute)
// packed into colour changes, characters, line starts and runs, for a program that decodes
// it straight into the text buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ripcrunch {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kImageBytes = kColumns * kRows * 2;

// Packs rows first_row..last_row (1-based, inclusive) of a 4000-byte image. Decoding the
// result from the top-left cell of first_row, with the attribute starting at 0, gives
// back every cell of those rows.
std::vector<uint8_t> crunch(const uint8_t* image, int first_row, int last_row);

// A C++ source defining `const uint8_t symbol[]` with the bytes and
// `const unsigned symbolLength`, both with external linkage, inside `name_space` when it
// is not empty.
std::string cpp_source(const std::vector<uint8_t>& data, std::string_view symbol,
                       std::string_view name_space, std::string_view origin);

}  // namespace ripcrunch
