/*
 * Turns a 24-bit colour into the numbers of a terminal's colour escape. The depth read from the
 * environment goes to append_sgr_colour, which writes the three channels as they are for
 * TrueColour and otherwise the one index nearest_256 picks. No state is kept between calls.
 */
#include "platform/present/colour_map.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace pc {
namespace {

// The levels of the 6x6x6 cube (indices 16-231) and of the 24-step grey ramp (232-255).
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kCubeBase = 16;
constexpr int kGreyBase = 232;
constexpr int kGreySteps = 24;
constexpr int kGreyFirst = 8, kGreyStep = 10;

int red(uint32_t rgb) {
    return rgb >> 16 & 0xFF;
}
int green(uint32_t rgb) {
    return rgb >> 8 & 0xFF;
}
int blue(uint32_t rgb) {
    return rgb & 0xFF;
}

// Gives an index into kCubeLevels, not a level. The strict comparison keeps the lower one on a
// tie: 115 is 20 from both 95 and 135 and gives 1.
int nearest_level(int v) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(kCubeLevels.size()); ++i)
        if (std::abs(kCubeLevels[i] - v) < std::abs(kCubeLevels[best] - v)) best = i;
    return best;
}

int distance(int r, int g, int b, int r2, int g2, int b2) {
    return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2);
}

}  // namespace

ColourDepth depth_from_environment() {
    const char* colorterm = std::getenv("COLORTERM");
    if (colorterm) {
        std::string_view v = colorterm;
        if (v == "truecolor" || v == "24bit") return ColourDepth::TrueColour;
    }
    const char* term = std::getenv("TERM");
    if (term && std::string_view(term).ends_with("-direct")) return ColourDepth::TrueColour;
    return ColourDepth::Indexed256;
}

int nearest_256(uint32_t rgb) {
    const int r = red(rgb), g = green(rgb), b = blue(rgb);
    const int cr = nearest_level(r), cg = nearest_level(g), cb = nearest_level(b);
    const int cube = kCubeBase + 36 * cr + 6 * cg + cb;
    const int cube_distance = distance(r, g, b, kCubeLevels[cr], kCubeLevels[cg], kCubeLevels[cb]);

    // Adding half a step rounds the mean to the nearest grey: 128 gives (128 - 8 + 5) / 10 = 12.
    // White gives 25, which is clamped to 23.
    int grey_step = ((r + g + b) / 3 - kGreyFirst + kGreyStep / 2) / kGreyStep;
    if (grey_step < 0) grey_step = 0;
    if (grey_step >= kGreySteps) grey_step = kGreySteps - 1;
    const int level = kGreyFirst + kGreyStep * grey_step;
    const int grey_distance = distance(r, g, b, level, level, level);
    // A tie goes to the cube. For 0x808080 the cube is 147 away and the grey 0, so the result is
    // 232 + 12 = 244.
    return grey_distance < cube_distance ? kGreyBase + grey_step : cube;
}

void append_sgr_colour(std::string& out, ColourDepth depth, bool background, uint32_t rgb) {
    out += background ? "48" : "38";
    if (depth == ColourDepth::TrueColour) {
        out += ";2;";
        out += std::to_string(red(rgb));
        out += ';';
        out += std::to_string(green(rgb));
        out += ';';
        out += std::to_string(blue(rgb));
    } else {
        out += ";5;";
        out += std::to_string(nearest_256(rgb));
    }
}

}  // namespace pc
