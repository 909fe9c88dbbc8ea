// The colour text screen as a test reads it: cells by the console's coordinates, columns
// 1-80 and rows 1-25, as the programs place them.
#pragma once

#include <cstdint>
#include <string>

namespace test_support {

uint8_t CharAt(int column, int row);
uint8_t AttrAt(int column, int row);
// The characters of columns from..to of `row`, as code page 437 bytes.
std::string RowText(int row, int from, int to);

}  // namespace test_support
