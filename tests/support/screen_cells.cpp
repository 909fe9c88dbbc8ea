/*
 * Splits a console cell for tests, character in the low byte and attribute above it: 0x1F41 is 'A'
 * in 0x1F.
 */
#include "tests/support/screen_cells.h"

#include "platform/console.h"

namespace test_support {

uint8_t CharAt(int column, int row) {
    return static_cast<uint8_t>(pc::read_cell(column, row) & 0xFF);
}

uint8_t AttrAt(int column, int row) {
    return static_cast<uint8_t>(pc::read_cell(column, row) >> 8);
}

// Both ends are included; from > to gives an empty text.
std::string RowText(int row, int from, int to) {
    std::string s;
    for (int x = from; x <= to; ++x) s += static_cast<char>(CharAt(x, row));
    return s;
}

}  // namespace test_support
