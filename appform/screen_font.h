// The optional screen font KOLTAPP.DAT: 256 glyphs of 16 bytes, one byte a pixel row, bit 7
// the leftmost pixel. Bytes past the 256th glyph are ignored.
#pragma once

#include <cstdint>

namespace appform {

constexpr const char* kFontFileName = "koltapp.dat";
constexpr int kGlyphCount = 256;
constexpr int kGlyphBytes = 16;
constexpr int kFontBytes = kGlyphCount * kGlyphBytes;

// The runtime's code for a read that came up short.
constexpr int kShortReadError = 100;

extern uint8_t ScreenFont[kFontBytes];

// Reads `count` records of `size` bytes, from record `first`, of file `name` into `table`.
// Any failure ends the program with the runtime's error report (pc::runtime_error).
void LoadScreenFont(const char* name, int first, int count, int size, uint8_t* table);

// Hands `count` glyphs of `height` bytes from character `first` to the video BIOS as the
// user font of text mode. The form uses font block 0, the one the screen shows.
void SetScreenFont(int height, int block, int first, int count, const uint8_t* table);

}  // namespace appform
