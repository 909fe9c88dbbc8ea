// Machine state -> RGB frame, shared by the window, the terminal's pixel paths and PNG
// snapshots. Text mode: 720x400 with 9-dot characters in the current font (640 wide with
// 8-dot characters, 350 high on an EGA's scan lines); graphics mode: 640x350 through the
// palette registers and the DAC. Each scan line takes the DAC as the beam found it on that
// line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/blink_phase.h"
#include "platform/machine/screen.h"

namespace pc {

// The frame of mode 3 as a VGA sets it: 80 x 25 characters of 9 x 16 dots.
constexpr int kTextFrameWidth = 720;
constexpr int kTextFrameHeight = 400;

struct Frame {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// 8-bit RGB of a 6-bit DAC colour, as a VGA's converter gives it.
uint32_t dac_to_rgb(Rgb6 c);

Frame render(const Screen& screen, const FrameDac& dac, Phase phase);
// The same into `into`, whose pixels are used again when it has the frame's size: a
// display that renders every frame keeps one buffer.
void render(const Screen& screen, const FrameDac& dac, Phase phase, Frame* into);

// Scan lines [first, last) of a frame.
struct LineSpan {
    int first = 0, last = 0;
    bool operator==(const LineSpan&) const = default;
};
// Only `lines` of the frame into `into`, which holds a frame of this screen already: a
// picture whose colours changed on some lines alone is made again there alone.
void render_lines(const Screen& screen, const FrameDac& dac, Phase phase, LineSpan lines,
                  Frame* into);

// Writes `frame` as an 8-bit RGB PNG; false on any failure.
bool write_png(const std::string& path, const Frame& frame);

}  // namespace pc
