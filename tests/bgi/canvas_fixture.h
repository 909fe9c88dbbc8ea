// A canvas over a page of its own, with a bitmap font whose glyphs are easy to check, and
// helpers that show a part of the page as text rows for table-driven expectations.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/bgi/canvas.h"

namespace pc::bgi {

// Every glyph of the test font is a frame: rows 0 and 7 full, the others the edge columns;
// but L is an L: the left column and the bottom row.
inline const std::array<uint8_t, 256 * 8>& frame_font() {
    static const auto font = [] {
        std::array<uint8_t, 256 * 8> f{};
        for (int c = 0; c < 256; ++c)
            for (int r = 0; r < 8; ++r) f[c * 8 + r] = r == 0 || r == 7 ? 0xFF : 0x81;
        for (int r = 0; r < 8; ++r) f['L' * 8 + r] = r == 7 ? 0xFF : 0x80;
        return f;
    }();
    return font;
}

class CanvasTest : public ::testing::Test {
   protected:
    CanvasTest() : page(std::make_unique<Page>()), canvas(*page, frame_font().data()) {
        page->fill(0);
        for (int font = 1; font <= kStrokedFonts; ++font) canvas.register_font(font);
    }

    uint8_t pixel(int x, int y) const { return (*page)[y * kGraphicsWidth + x]; }
    void set_pixel(int x, int y, uint8_t c) { (*page)[y * kGraphicsWidth + x] = c; }

    // Row y from x0 to x1: '.' for colour 0, else the colour as a hex digit.
    std::string row(int y, int x0, int x1) const {
        std::string s;
        for (int x = x0; x <= x1; ++x) s += pixel(x, y) ? "0123456789ABCDEF"[pixel(x, y)] : '.';
        return s;
    }
    std::vector<std::string> rows(int x0, int y0, int x1, int y1) const {
        std::vector<std::string> r;
        for (int y = y0; y <= y1; ++y) r.push_back(row(y, x0, x1));
        return r;
    }
    int count(uint8_t colour) const {
        int n = 0;
        for (uint8_t p : *page) n += p == colour;
        return n;
    }
    // The smallest rectangle holding every pixel that is not 0.
    Rect extent() const {
        Rect r{kGraphicsWidth, kGraphicsHeight, -1, -1};
        for (int y = 0; y < kGraphicsHeight; ++y)
            for (int x = 0; x < kGraphicsWidth; ++x)
                if (pixel(x, y)) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x);
                    r.bottom = std::max(r.bottom, y);
                }
        return r;
    }

    std::unique_ptr<Page> page;
    Canvas canvas;
};

}  // namespace pc::bgi
