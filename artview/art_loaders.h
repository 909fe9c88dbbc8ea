// The loaders of the art formats, one a file, each filling a picture from the bytes of a
// file's art (the bytes in front of its SAUCE record) and drawing nothing. The table of
// formats (art_formats.h) names them; what they share is here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "artview/art_grid.h"
#include "artview/art_picture.h"
#include "artview/sauce.h"

namespace artview {

// A loader: fills `picture` (cleared by the caller) from the `size` bytes of `art` and the
// file's record, and returns how the load went (kLoadOk, ...).
using ARTLOADER_T = int (*)(const uint8_t* art, size_t size, const SAUCEINFO_T& sauce,
                            ARTPICTURE_T* picture);

int XBIN_Load(const uint8_t* art, size_t size, const SAUCEINFO_T& sauce, ARTPICTURE_T* picture);
int ADF_Load(const uint8_t* art, size_t size, const SAUCEINFO_T& sauce, ARTPICTURE_T* picture);
int IDF_Load(const uint8_t* art, size_t size, const SAUCEINFO_T& sauce, ARTPICTURE_T* picture);
int PCB_Load(const uint8_t* art, size_t size, const SAUCEINFO_T& sauce, ARTPICTURE_T* picture);
int TND_Load(const uint8_t* art, size_t size, const SAUCEINFO_T& sauce, ARTPICTURE_T* picture);
int TEXT_Load(const uint8_t* art, size_t size, const SAUCEINFO_T& sauce, ARTPICTURE_T* picture);

// Pictures that bring their own font are drawn as their editors drew them: 8 dots a
// character, the font's glyphs without a ninth column.
constexpr int kFontDots = 8;
// The 8x16 font of 256 glyphs that ArtWorx and iCEDraw files carry.
constexpr size_t kFileFontBytes = 256 * 16;

// Starts the grid of a text's cells (ANSI's sizing, the record's iCE colours and letter
// spacing) and returns the length of its art: up to its first end-of-file mark (0x1A), as
// DOS's TYPE shows it. *crLines: its lines end in CR alone, for it has no LF at all.
size_t TEXT_Start(ARTGRID_T& grid, ARTPICTURE_T* picture, const SAUCEINFO_T& sauce,
                  const uint8_t* art, size_t size, int* crLines);

}  // namespace artview
