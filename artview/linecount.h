// How far an ANSI file's art reaches: the interpreter follows it without a buffer, wrapping
// and moving as it does when it draws, so a picture sized by it holds all of the art.
#pragma once

#include <cstdint>

#include "artview/ansi_render.h"

namespace artview {

// Follows the first `artLength` bytes of `filename`, read as the viewers read them, at
// `columns` columns from iCE colours `ice`; `end` is the interpreter as the art leaves it
// (its rows reached, whether it started over, the iCE colours it asked for). *cut, when
// given, says whether the file went on past `artLength` bytes. 0 when the file cannot be
// opened.
int ANSI_Follow(const char* filename, uint32_t artLength, int columns, int ice, ANSI_T* end,
                int* cut = nullptr);

// The number of lines of an ANSI file without a record at `columns` columns: the rows
// down to the last one its art draws in, at least 1 (also when it cannot be opened). Only
// the first 64 MiB of input are counted (no picture's buffer holds more); *cut_short, when
// given, says whether the file went on after them, so the count is a lower bound.
int ANSI_LineCount(const char* filename, int columns, bool* cut_short = nullptr);

}  // namespace artview
