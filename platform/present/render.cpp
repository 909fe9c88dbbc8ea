#include "platform/present/render.h"

#include <algorithm>
#include <cstdint>

namespace pc {
namespace {

constexpr int kGlyphWidth = 8;  // the glyph's dots; a 9-dot cell has a 9th column after them
constexpr unsigned kLeftDot = 0x80;
constexpr unsigned kRightDot = 0x01;
constexpr int kPaletteSize = 16;
constexpr uint8_t kForegroundMask = 0x0F;
constexpr int kBackgroundShift = 4;
constexpr uint8_t kBackgroundMask = 0x07;
constexpr uint8_t kBlinkBit = 0x80;
constexpr uint8_t kBrightBackground = 0x08;
constexpr uint8_t kPixelMask = 0x0F;
constexpr uint8_t kDacMask = 0x3F;
// The line-drawing characters whose 8th dot the VGA repeats in the 9th column, so
// horizontal lines join up.
constexpr uint8_t kFirstLineGraphic = 0xC0;
constexpr uint8_t kLastLineGraphic = 0xDF;

using LineColours = std::array<uint32_t, kPaletteSize>;

// For each glyph row byte, all ones in the dots that are set: a cell row is then drawn
// without a branch per dot.
using DotMasks = std::array<uint32_t, kGlyphWidth>;
const std::array<DotMasks, 256>& dot_masks() {
    static const auto table = [] {
        std::array<DotMasks, 256> t{};
        for (unsigned bits = 0; bits < 256; ++bits) {
            for (int x = 0; x < kGlyphWidth; ++x) t[bits][x] = (bits & (kLeftDot >> x)) ? ~0u : 0u;
        }
        return t;
    }();
    return table;
}

// Walks the DAC down the frame line by line as the beam saw it, keeping the RGB of the 16
// palette colours; they are worked out again only on lines where the DAC changed.
class BeamDac {
   public:
    BeamDac(const FrameDac& frame, const std::array<uint8_t, kPaletteSize>& palette)
        : frame_(frame), palette_(palette), dac_(frame.start) {
        // The machine logs writes as the beam moves down, so lines only grow; a log that
        // is out of order is still shown exactly, line by line.
        in_order_ =
            std::is_sorted(frame.writes.begin(), frame.writes.end(),
                           [](const DacWrite& a, const DacWrite& b) { return a.line < b.line; });
        apply_until(-1);
        update_colours();
    }

    // The colours of scan line `line`; lines are asked for top to bottom.
    const LineColours& at(int line) {
        if (!in_order_) {
            dac_ = frame_.at_line(line);
            update_colours();
        } else if (apply_until(line)) {
            update_colours();
        }
        return colours_;
    }

   private:
    bool apply_until(int line) {
        bool changed = false;
        for (; next_ < frame_.writes.size() && frame_.writes[next_].line <= line; ++next_) {
            const DacWrite& w = frame_.writes[next_];
            dac_[w.index] = w.colour;
            changed = true;
        }
        return changed;
    }
    void update_colours() {
        for (int c = 0; c < kPaletteSize; ++c) colours_[c] = dac_to_rgb(dac_[palette_[c]]);
    }

    const FrameDac& frame_;
    const std::array<uint8_t, kPaletteSize>& palette_;
    Dac dac_;
    LineColours colours_{};
    size_t next_ = 0;
    bool in_order_ = true;
};

void render_text(const Screen& screen, const FrameDac& dac, Phase phase, LineSpan lines,
                 Frame& frame) {
    const TextShape& shape = screen.text_shape;
    const int cell_width = shape.glyph_dots == kGlyphWidth ? kGlyphWidth : kGlyphWidth + 1;
    const int cell_height = std::clamp(shape.glyph_height, 1, kGlyphBytes);
    const int rows = std::clamp(shape.rows, 1, kMostRows);
    frame.width = kColumns * cell_width;
    frame.height = shape.scan_lines;
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    BeamDac beam(dac, screen.palette);
    const bool cursor_shown = phase.cursor_on && screen.cursor_visible() && screen.cursor_x >= 0 &&
                              screen.cursor_x < kColumns && screen.cursor_y >= 0 &&
                              screen.cursor_y < rows;
    const int last = std::min(lines.last, frame.height);
    uint32_t* out =
        frame.pixels.data() + static_cast<size_t>(std::max(lines.first, 0)) * frame.width;
    for (int y = std::max(lines.first, 0); y < last; ++y) {
        const LineColours& colours = beam.at(y);
        const int row = y / cell_height;
        const int scan = y % cell_height;
        if (row >= rows) {
            // Lines below the last row (43 rows of 8 on 350 lines) show the border: colour 0.
            out = std::fill_n(out, frame.width, colours[0]);
            continue;
        }
        const uint8_t* cells = &screen.text[static_cast<size_t>(row) * kColumns * 2];
        const bool cursor_line = cursor_shown && row == screen.cursor_y &&
                                 scan >= screen.cursor_start && scan <= screen.cursor_end;
        for (int col = 0; col < kColumns; ++col, out += cell_width) {
            const uint8_t ch = cells[col * 2];
            const uint8_t attr = cells[col * 2 + 1];
            const uint8_t fg = attr & kForegroundMask;
            uint8_t bg = (attr >> kBackgroundShift) & kBackgroundMask;
            bool glyph_shown = true;
            if (!screen.blink_enabled) {
                if (attr & kBlinkBit) bg |= kBrightBackground;
            } else if ((attr & kBlinkBit) && !phase.blink_on) {
                glyph_shown = false;
            }
            const uint32_t fore = colours[fg];
            const uint32_t back = colours[bg];
            if (cursor_line && col == screen.cursor_x) {
                std::fill_n(out, cell_width, fore);
                continue;
            }
            // With 512 characters attribute bit 3 picks the second table, as the VGA's
            // character map select does; the colour still takes the bit as well.
            const int glyph = screen.characters_512 && (attr & kSecondFontBit) ? ch + 256 : ch;
            const unsigned bits = glyph_shown ? screen.font[glyph * kGlyphBytes + scan] : 0;
            const uint32_t change = fore ^ back;
            const DotMasks& masks = dot_masks()[bits];
#pragma GCC unroll 8
            for (int x = 0; x < kGlyphWidth; ++x) out[x] = back ^ (change & masks[x]);
            if (cell_width == kGlyphWidth) continue;
            const bool extends = ch >= kFirstLineGraphic && ch <= kLastLineGraphic;
            out[kGlyphWidth] = (extends && (bits & kRightDot)) ? fore : back;
        }
    }
}

void render_graphics(const Screen& screen, const FrameDac& dac, LineSpan lines, Frame& frame) {
    frame.width = kGraphicsWidth;
    frame.height = kGraphicsHeight;
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    BeamDac beam(dac, screen.palette);
    const auto& page = screen.pages[std::clamp(screen.visual_page, 0, kGraphicsPages - 1)];
    for (int y = std::max(lines.first, 0); y < std::min(lines.last, kGraphicsHeight); ++y) {
        const LineColours& colours = beam.at(y);
        const uint8_t* in = &page[static_cast<size_t>(y) * kGraphicsWidth];
        uint32_t* out = &frame.pixels[static_cast<size_t>(y) * kGraphicsWidth];
        for (int x = 0; x < kGraphicsWidth; ++x) out[x] = colours[in[x] & kPixelMask];
    }
}

}  // namespace

uint32_t dac_to_rgb(Rgb6 c) {
    auto eight = [](uint8_t v) -> uint32_t {
        v &= kDacMask;
        return (v << 2) | (v >> 4);
    };
    return (eight(c.r) << 16) | (eight(c.g) << 8) | eight(c.b);
}

void render_lines(const Screen& screen, const FrameDac& dac, Phase phase, LineSpan lines,
                  Frame* into) {
    if (screen.mode == kEgaMode)
        render_graphics(screen, dac, lines, *into);
    else
        render_text(screen, dac, phase, lines, *into);
}

void render(const Screen& screen, const FrameDac& dac, Phase phase, Frame* into) {
    render_lines(screen, dac, phase, {0, INT32_MAX}, into);
}

Frame render(const Screen& screen, const FrameDac& dac, Phase phase) {
    Frame frame;
    render(screen, dac, phase, &frame);
    return frame;
}

}  // namespace pc
