// The ANSI interpreter: the bytes of an ANSI art file become text cells in a buffer that
// may be taller and wider than the screen. It knows the cursor moves A B C D H f, the
// cursor save and restore s u, the clears J and K, the colours of m and TAB; a private
// sequence (ESC [ ? 33 h, say) and ANSI music are read and draw nothing; every other byte is
// a character cell. It reads no file and touches no screen: the viewer feeds it what it
// reads, the screen converter of the build what it converts. Without a buffer it only
// follows the art, to find how far down it draws.
#pragma once

#include <cstddef>
#include <cstdint>

#include "artview/sauce.h"
#include "platform/console.h"

namespace artview {

// A text cell: character code (code page 437) in the low byte, attribute in the high one.
union WORD_U {
    struct {
        uint8_t lower;  // character
        uint8_t upper;  // attribute
    } byte;
    uint16_t word;
};
static_assert(sizeof(WORD_U) == 2);

constexpr int kMaxParams = 10;                  // parameters held of one sequence
constexpr int kMaxParamValue = 32767;           // a longer number stays at this
constexpr int kMostLines = 32767;               // the longest picture a record can size
constexpr uint8_t kStartAttr = pc::kLightGrey;  // on black

// The interpreter between two pieces of input, so a sequence may be split across reads.
struct ANSI_T {
    WORD_U* buffer;  // null: the art is followed, nothing is stored
    int columns, lines;
    int x, y;  // the cursor; x always inside the row, y may be below the last line
    int xsav, ysav;
    int text, hilite, blink, back;  // colour components of the attribute
    int attr;
    int param[kMaxParams];
    int params;
    int value;    // the parameter being read
    bool digits;  // ... has a digit
    bool fresh;   // no byte of the sequence read yet
    int priv;     // the private marker ('?', '=', '<' or '>') the sequence began with, or 0
    int phase;    // what the next byte is read as
    int ice;      // bright backgrounds, as the record set it and ESC [ ? 33 h / l switch it
    int reached;  // rows down to the last one a character was stored in since a clear
    int redrawn;  // after drawing, the art cleared the screen or went back to its top
};

// Columns of the cell buffer for a file's record: `TInfo1`, taken as signed 16-bit, below
// 80 (negative included) becoming 80.
int ANSI_Columns(const SAUCEREC& sauce);
// Sizes of the cell buffer for a file's record and the rows its art reaches at
// ANSI_Columns: `TInfo2` lines, taken as signed 16-bit, but never fewer than the art needs
// nor than 25. Returns the buffer's size in bytes.
long long ANSI_Size(const SAUCEREC& sauce, int artLines, int* columns, int* lines);

// Starts an interpretation into `buffer` of `columns` x `lines` cells, which the caller has
// filled (the viewer with zero bytes): cursor and saved position at the top-left cell, light
// grey on black, iCE colours as `ice` says. A null buffer follows the art only.
void ANSI_Start(ANSI_T& ansi, WORD_U* buffer, int columns, int lines, int ice = 0);
// Interprets the next `count` bytes of the file as read in text mode (no CR, nothing after
// the first 0x1A).
void ANSI_Feed(ANSI_T& ansi, const uint8_t* bytes, size_t count);
// The end of the input: an ESC that was the last byte is stored as its glyph; a sequence
// cut off by the end is dropped.
void ANSI_Finish(ANSI_T& ansi);

// The parameters of a control sequence read one byte at a time, for the direct player,
// which reads the same sequences as the interpreter and applies them to the screen:
// ANSI_StartSequence after ESC [, then ANSI_SequenceByte for each byte until it returns the
// final byte (-1 before); `param`, `params` and `priv` then hold the parameters.
void ANSI_StartSequence(ANSI_T& ansi);
int ANSI_SequenceByte(ANSI_T& ansi, uint8_t c);
// Select Graphic Rendition with the parameters held: the colour components and `attr`.
void ANSI_Colours(ANSI_T& ansi);
// A private sequence just read: ESC [ ? 33 h and ESC [ ? 33 l switch `ice` on and off;
// every other one is dropped.
void ANSI_Private(ANSI_T& ansi, uint8_t final_byte);
// ESC [ M without parameters begins ANSI music, which runs to this byte.
constexpr uint8_t kMusicEnd = 0x0E;
bool ANSI_Music(const ANSI_T& ansi, uint8_t final_byte);
// The column TAB moves to from column x: the next multiple of 8, held at the last column.
int ANSI_TabStop(int x, int columns);

// Stores c in attr at cell (x, y), then moves one column on, wrapping to the next row after
// the last column. Nothing is stored below the last line.
void PrintChar(WORD_U* buffer, int& x, int& y, int columns, int lines, uint8_t c, uint8_t attr);

}  // namespace artview
