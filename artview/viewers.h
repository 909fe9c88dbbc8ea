// The buffered viewers: a picture is made into a block of cells in memory and shown by the
// scroller. ANSI_Reader renders an ANSI file into it behind a "Loading" box, BIN_Reader
// loads a binary-text file, whose bytes already are the cells.
#pragma once

#include "artview/ansi_render.h"
#include "artview/sauce.h"

namespace artview {

// The largest cell block a picture may have; a record that asks for more is told "Not
// enough memory!".
constexpr long long kMaxPictureBytes = 64ll * 1024 * 1024;

// Shows the ANSI file `filename` as its record `sauce` sizes it; returns after Esc.
void ANSI_Reader(const char* filename, const SAUCEREC& sauce);
// Interprets the rest of the file open in text mode on `file` into `buffer` of
// columns x lines cells, which the caller has filled with zero bytes. A read that fails
// ends the input there.
void ANSI_Render(int file, WORD_U* buffer, int columns, int lines);

// Shows the binary-text file `filename`: FileType x 2 cells a row, FileSize bytes of them,
// as far as the file holds them.
void BIN_Reader(const char* filename, const SAUCEREC& sauce);

}  // namespace artview
