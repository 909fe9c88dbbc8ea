// What the harnesses of the art formats' loaders share: the input is the art of a file,
// after two bytes of its record's width and two of its lines (little-endian, for the
// formats sized as ANSI art; held below 512 and 256, since pictures of the most cells the
// viewer holds only slow the search, and the tests have those) and one of its flags; the
// loader makes a picture of it, which
// must then hold what the picture says it holds: every cell, each cell's two colours, its
// font's glyphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "artview/art_loaders.h"

namespace fuzz {

inline int FuzzLoader(artview::ARTLOADER_T load, const uint8_t* data, size_t size) {
    constexpr size_t kRecordBytes = 5;
    if (size < kRecordBytes) return 0;
    artview::SAUCEINFO_T sauce{};
    sauce.found = 1;
    sauce.rec.DataType = artview::kDataCharacter;
    constexpr unsigned kWidthBits = 0x1FF, kLinesBits = 0xFF;
    sauce.rec.TInfo1 = static_cast<uint16_t>((data[0] | data[1] << 8) & kWidthBits);
    sauce.rec.TInfo2 = static_cast<uint16_t>((data[2] | data[3] << 8) & kLinesBits);
    sauce.rec.TFlags = data[4];
    artview::SAUCE_Settings(&sauce);
    // The art in a block of its own size, so a read past it is the sanitizer's to see.
    const std::vector<uint8_t> art(data + kRecordBytes, data + size);
    static artview::ARTPICTURE_T picture;
    artview::PIC_Clear(&picture);
    const int result = load(art.data(), art.size(), sauce, &picture);
    if (result != artview::kLoadOk && result != artview::kLoadCutShort) return 0;
    const size_t cells = static_cast<size_t>(picture.columns) * static_cast<size_t>(picture.lines);
    const artview::ARTFONT_T& font = picture.font;
    if (picture.columns <= 0 || picture.lines <= 0 || picture.cells.size() != cells ||
        (!picture.rgb.empty() && picture.rgb.size() != 2 * cells) ||
        font.bits.size() != static_cast<size_t>(font.glyphs) * font.height || font.height < 0 ||
        font.height > artview::kMostGlyphHeight)
        __builtin_trap();
    return 0;
}

}  // namespace fuzz
