// What the machine shows: the beam's timing, the DAC and what the beam drew with it in a
// frame, and the text and graphics screen state a frame is rendered from. Frontends and
// the renderer read these; the machine and the services write them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine/pc_constants.h"

namespace pc {

// The beam: 449 scan lines a frame at 70.086 Hz, of which 400 (text) or 350 (graphics) are
// shown; the vertical retrace starts right after the last shown line of the active mode
// and ends when line 0 of the next frame begins.
constexpr int kFrameLines = 449;
constexpr double kFrameRate = 70.086;
constexpr int64_t kFrameNs = static_cast<int64_t>(1e9 / kFrameRate);
constexpr int64_t kLineNs = kFrameNs / kFrameLines;

constexpr int kBlinkFrames = 16;       // attribute blink: 16 frames on, 16 off
constexpr int kCursorBlinkFrames = 8;  // cursor: 8 on, 8 off

struct Rgb6 {
    uint8_t r = 0, g = 0, b = 0;  // 0..63 each, as the DAC holds them
    bool operator==(const Rgb6&) const = default;
};

using Dac = std::array<Rgb6, 256>;

// One DAC write, with the scan line the beam was on when it was made.
struct DacWrite {
    int line;
    uint8_t index;
    Rgb6 colour;
};

// What the beam drew in one frame: the DAC at the frame's first line and every write made
// while it ran. Line y shows `start` with the writes of lines <= y applied.
struct FrameDac {
    Dac start{};
    std::vector<DacWrite> writes;
    // The DAC a shown scan line used.
    Dac at_line(int line) const;
};

// The VGA's character generator holds two tables of 256 glyphs for text mode, each glyph
// up to 32 lines tall.
constexpr int kFontGlyphs = 512;
constexpr int kGlyphBytes = 32;
constexpr uint8_t kSecondFontBit = 0x08;  // of the attribute, with 512 characters

// The shape of text mode: rows of glyphs `glyph_height` lines tall and `glyph_dots` dots
// wide on a screen of `scan_lines` lines. Mode 3 on a VGA: 25 rows of 9 x 16 on 400 lines.
struct TextShape {
    int rows = kRows;
    int glyph_height = 16;
    int glyph_dots = 9;
    int scan_lines = 400;
    bool operator==(const TextShape&) const = default;
};

// Text and graphics screen state a frame is rendered from.
struct Screen {
    int mode = kTextMode;
    // character, attribute, row-major; the first text_shape.rows rows are shown
    std::array<uint8_t, kColumns * kMostRows * 2> text{};
    TextShape text_shape;
    bool blink_enabled = true;  // attribute bit 7 blinks; off: bright background
    // The character generator: glyphs of kGlyphBytes bytes, of which a cell shows the first
    // text_shape.glyph_height. Glyphs 256-511 are shown only with `characters_512`.
    std::array<uint8_t, kFontGlyphs * kGlyphBytes> font{};
    bool characters_512 = false;             // attribute bit 3 picks glyphs 256-511
    int cursor_x = 0, cursor_y = 0;          // hardware cursor, 0-based
    int cursor_start = 13, cursor_end = 14;  // shape in scan lines of the character cell
    std::array<uint8_t, 16> palette{};       // attribute colour -> DAC index
    std::array<GraphicsPage, kGraphicsPages> pages{};
    int visual_page = 0;  // the page the display shows
    bool cursor_visible() const { return cursor_start <= cursor_end && cursor_start < kGlyphBytes; }
};

}  // namespace pc
