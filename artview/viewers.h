// The viewers. Three buffered ones make a picture into a block of cells in memory and show
// it with the scroller: ANSI_Reader renders an ANSI file into it behind a "Loading" box,
// BIN_Reader loads a binary-text file, whose bytes already are the cells, ART_Reader has
// the format's loader make it (XBin, ADF, IDF, PCBoard, TundraDraw, plain text). The direct
// player, ANSI_Viewer, plays a file to the screen. Each shows the picture in the text mode
// its record (or the picture's own font and palette) asks for.
#pragma once

#include "artview/ansi_render.h"
#include "artview/art_text.h"
#include "artview/sauce.h"

namespace artview {

// The largest cell block a picture may have; a record that asks for more is told "Not
// enough memory!".
constexpr long long kMaxPictureBytes = 64ll * 1024 * 1024;

// Binary text without a record that gives its width: the width most such files have.
constexpr int kUntaggedBinaryColumns = 160;

// Shows the ANSI file `filename` as its record `sauce` sizes it, and never shorter than its
// art; returns after Esc.
void ANSI_Reader(const char* filename, const SAUCEINFO_T& sauce);
// Interprets the rest of the art on `art` into `buffer` of columns x lines cells, which the
// caller has filled with zero bytes, from iCE colours `ice`. A read that fails ends the
// input there. Returns the iCE colours the art leaves.
int ANSI_Render(ARTTEXT_T& art, WORD_U* buffer, int columns, int lines, int ice);

// Shows the binary-text file `filename`: BIN_Columns(sauce) cells a row, as many whole rows
// as its art holds.
void BIN_Reader(const char* filename, const SAUCEINFO_T& sauce);
// FileType x 2 for a Binary Text record; kUntaggedBinaryColumns for a file shown by name.
int BIN_Columns(const SAUCEINFO_T& sauce);

// Shows the file `filename` of `kind` (an entry of the format table with a loader) as its
// loader makes the picture, in the picture's own font and colours, and puts the screen back
// afterwards. A file the loader finds damaged gets "File is damaged!", and is shown when
// there is a picture to show all the same.
void ART_Reader(const char* filename, const SAUCEINFO_T& sauce, int kind);

// Plays a character file straight to the screen, byte by byte at the pace of a modem link,
// as a terminal would show it: animations and the character types other than ASCII, ANSI
// and RIP. It cannot be stopped; at the end it waits for a key.
void ANSI_Viewer(const char* filename, const SAUCEINFO_T& sauce);
// The play itself at whatever pace the console has: the screen set up in the record's text
// mode, the art played onto it and left there, iCE colours as the art leaves them. 0 when
// the file cannot be opened (the screen is then as it was).
int ANSI_Play(const char* filename, const SAUCEINFO_T& sauce);

}  // namespace artview
