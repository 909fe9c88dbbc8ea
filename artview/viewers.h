// The viewers. Two buffered ones make a picture into a block of cells in memory and show it
// with the scroller: ANSI_Reader renders an ANSI file into it behind a "Loading" box,
// BIN_Reader loads a binary-text file, whose bytes already are the cells. The direct
// player, ANSI_Viewer, plays a file to the screen.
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

// Plays a character file straight to the screen, byte by byte at the pace of a modem link,
// as a terminal would show it: animations and the character types other than ASCII, ANSI
// and RIP. It cannot be stopped; at the end it waits for a key. Only the record's iCE
// colours flag is used.
void ANSI_Viewer(const char* filename, const SAUCEREC& sauce);

}  // namespace artview
