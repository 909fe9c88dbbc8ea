// Colours as the terminal is told them: 24-bit where the terminal announces it, else the
// nearest entry of the 256-colour palette every xterm-like terminal has.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

enum class ColourDepth { TrueColour, Indexed256 };

// COLORTERM=truecolor or 24bit (or a TERM ending in "-direct") announces 24-bit colour.
ColourDepth depth_from_environment();

// The index (16-255) of the 256-colour palette nearest to 0xRRGGBB: the 6x6x6 cube or the
// grey ramp. The first 16 entries are left out: terminals theme them.
int nearest_256(uint32_t rgb);

// Appends the SGR parameters (without ESC [ or m) that select `rgb` as the foreground or
// the background colour.
void append_sgr_colour(std::string& out, ColourDepth depth, bool background, uint32_t rgb);

}  // namespace pc
