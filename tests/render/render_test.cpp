/*
 * Builds screens by hand, renders them to RGB frames and compares chosen pixels with the colours
 * worked out in the test. A pixel's colour number goes through the screen's palette to a DAC
 * entry, and from there through dac_to_rgb; DAC writes logged with a scan line change the entry
 * from that line on. Text tests start from TextScreen, while graphics tests mostly fill a Screen's
 * pages directly. The later tests use at_line and a full render as the reference for what single
 * lines and partial redraws must show. FrameDac, dac_to_rgb and phase_of_frame are also checked
 * alone.
 */
#include "platform/present/render.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

constexpr int kCell = 9;
constexpr int kLine = 16;

// A text screen with every cell blank, the palette straight through, and 16 DAC colours
// that are all different.
struct TextScreen {
    Screen screen;
    FrameDac dac;
    TextScreen() {
        screen.mode = kTextMode;
        for (int c = 0; c < 16; ++c) {
            screen.palette[c] = static_cast<uint8_t>(c);
            // All three channels change with the colour and stay within six bits (at most 60, 63
            // and 30), so a swapped channel shows. Colour 0 is {0, 63, 0}, not black, so a pixel
            // left at zero can't pass for background.
            dac.start[c] = Rgb6{static_cast<uint8_t>(c * 4), static_cast<uint8_t>(63 - c),
                                static_cast<uint8_t>(c * 2)};
        }
        screen.cursor_start = 32;  // no cursor unless a test places one
        screen.cursor_end = 0;
    }
    // Each cell is a character byte followed by its attribute; the attribute's low four bits are
    // the foreground and the bits above them the background, so 0x1E is 14 on 1.
    void put(int col, int row, uint8_t ch, uint8_t attr) {
        screen.text[(row * kColumns + col) * 2] = ch;
        screen.text[(row * kColumns + col) * 2 + 1] = attr;
    }
    void glyph(uint8_t ch, uint8_t rows) {
        // Glyphs lie kGlyphBytes apart whatever the font's height; just the first 16 rows are
        // filled, and `ch` can't reach past the first 256 glyphs.
        for (int r = 0; r < kLine; ++r) screen.font[ch * kGlyphBytes + r] = rows;
    }
    // Goes straight to the DAC, which is right while the palette is the identity, and takes no
    // account of logged writes.
    uint32_t colour(int c) const { return dac_to_rgb(dac.start[c]); }
};

TEST(Render, GlyphDotsInForegroundOnBackground) {
    TextScreen t;
    // Every row a different dot pattern, so each of the 8 columns is seen set and clear.
    for (int r = 0; r < kLine; ++r)
        t.screen.font['A' * kGlyphBytes + r] = static_cast<uint8_t>(r * 37 + 1);
    t.put(2, 1, 'A', 0x1E);
    const Frame f = render(t.screen, t.dac, {});
    ASSERT_EQ(f.width, kTextFrameWidth);
    ASSERT_EQ(f.height, kTextFrameHeight);
    for (int r = 0; r < kLine; ++r) {
        const uint8_t bits = static_cast<uint8_t>(r * 37 + 1);
        for (int x = 0; x < 8; ++x) {
            const uint32_t want = (bits & (0x80 >> x)) ? t.colour(0xE) : t.colour(0x1);
            EXPECT_EQ(f.at(2 * kCell + x, kLine + r), want) << "row " << r << " dot " << x;
        }
        // Even rows have bit 0 set (r * 37 + 1 is odd), so a wrongly repeated 8th dot would show
        // here.
        EXPECT_EQ(f.at(2 * kCell + 8, kLine + r), t.colour(0x1)) << "9th column, row " << r;
    }
    EXPECT_EQ(f.at(3 * kCell, kLine), t.colour(0)) << "the next cell is untouched";
}

TEST(Render, NinthColumnRepeatsTheEighthOnlyForLineGraphics) {
    struct Case {
        uint8_t ch;
        bool extends;
    };
    // The range is 0xC0 to 0xDF: its two ends are tested along with the codes just outside, 0xBF
    // and 0xE0. 0xB3 is a line too, yet outside the range.
    const Case cases[] = {{0xC4, true}, {0xC0, true},  {0xDF, true},  {0xDB, true},
                          {'A', false}, {0xBF, false}, {0xE0, false}, {0xB3, false}};
    for (const Case& c : cases) {
        TextScreen t;
        t.glyph(c.ch, 0x01);  // only the 8th dot
        t.put(0, 0, c.ch, 0x07);
        const Frame f = render(t.screen, t.dac, {});
        EXPECT_EQ(f.at(7, 5), t.colour(7)) << std::hex << int(c.ch);
        EXPECT_EQ(f.at(8, 5), c.extends ? t.colour(7) : t.colour(0)) << std::hex << int(c.ch);
    }
}

// The text modes besides 80 x 25 in 9 x 16: the frame's size, where a row's glyph lines
// lie, the dots of a cell, and the lines below the last row.
TEST(Render, TextShapes) {
    struct Case {
        const char* name;
        TextShape shape;
        int width;
    };
    // The shape gives rows, glyph height, dots per character and scan lines. The frame's width is
    // 80 times the dots; lines not covered by rows, as in 350 - 43 * 8 = 6, are border.
    const Case cases[] = {
        {"8-dot characters", {25, 16, 8, 400}, 640},
        {"50 rows of 8 lines", {50, 8, 9, 400}, 720},
        {"25 rows of 14 lines on 350", {25, 14, 9, 350}, 720},
        {"43 rows of 8 lines on 350, 6 lines of border", {43, 8, 9, 350}, 720},
        {"50 rows in 8 dots", {50, 8, 8, 400}, 640},
        {"12 rows of a 32-line font, 16 lines of border", {12, 32, 8, 400}, 640},
        {"50 rows of a 5-line font, 150 lines of border", {50, 5, 8, 400}, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextScreen t;
        t.screen.text_shape = c.shape;
        for (int r = 0; r < kGlyphBytes; ++r)
            t.screen.font[0xC4 * kGlyphBytes + r] = static_cast<uint8_t>(r + 1);
        const int last = c.shape.rows - 1;
        // In the last cell a wrong cell width or row height has added up to its largest shift.
        // 0xC4 also fills the 9th column.
        t.put(79, last, 0xC4, 0x1E);
        t.put(0, last, ' ', 0x40);
        const Frame f = render(t.screen, t.dac, {});
        ASSERT_EQ(f.width, c.width);
        ASSERT_EQ(f.height, c.shape.scan_lines);
        const int dots = c.shape.glyph_dots, top = last * c.shape.glyph_height;
        for (int r = 0; r < c.shape.glyph_height; ++r) {
            const int rightmost = (r + 1) & 1 ? 0xE : 0x1;  // the glyph line's 8th dot
            EXPECT_EQ(f.at(79 * dots + 7, top + r), t.colour(rightmost)) << "line " << r;
            if (dots == 9) {
                EXPECT_EQ(f.at(79 * dots + 8, top + r), t.colour(rightmost)) << "9th column";
            }
        }
        EXPECT_EQ(f.at(0, top), t.colour(4)) << "the last row's first cell";
        EXPECT_EQ(f.at(79 * dots, top - 1), t.colour(0)) << "the row above";
        for (int y = c.shape.rows * c.shape.glyph_height; y < f.height; ++y)
            EXPECT_EQ(f.at(0, y), t.colour(0)) << "below the last row, line " << y;
    }
}

// A 512-character font: attribute bit 3 picks glyphs 256-511, and still brightens the
// foreground; without 512 characters every cell takes the first 256.
TEST(Render, AttributeBit3PicksTheSecondTableOf512Characters) {
    struct Case {
        const char* name;
        bool characters_512;
        uint8_t attr;
        bool second;
    };
    const Case cases[] = {
        {"512 characters, bit 3 set: the second table", true, 0x1E, true},
        {"512 characters, bit 3 clear: the first", true, 0x16, false},
        {"256 characters, bit 3 set: the first", false, 0x1E, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextScreen t;
        t.screen.characters_512 = c.characters_512;
        // The two tables' dots sit at opposite ends of the line, so pixels 0 and 7 tell which
        // table was read.
        t.screen.font['A' * kGlyphBytes] = 0x80;          // first table: the left dot
        t.screen.font[(256 + 'A') * kGlyphBytes] = 0x01;  // second table: the 8th dot
        t.put(0, 0, 'A', c.attr);
        const Frame f = render(t.screen, t.dac, {});
        const uint32_t fore = t.colour(c.attr & 0x0F), back = t.colour(1);
        EXPECT_EQ(f.at(0, 0), c.second ? back : fore);
        EXPECT_EQ(f.at(7, 0), c.second ? fore : back);
    }
}

TEST(Render, BlinkBitBlinksOrBrightensTheBackground) {
    struct Case {
        const char* name;
        bool blink_enabled, blink_on;
        int dots, background;
    };
    // Attribute 0x9C: blink bit, background 1, foreground 12.
    const Case cases[] = {
        {"blinking, on phase: glyph shown", true, true, 12, 1},
        {"blinking, off phase: background only", true, false, 1, 1},
        {"blink off: bright background", false, true, 12, 9},
        {"blink off: the phase does not matter", false, false, 12, 9},
    };
    for (const Case& c : cases) {
        TextScreen t;
        t.screen.blink_enabled = c.blink_enabled;
        // The left four dots are set: dot 0 shows the glyph's colour and dot 6 the background.
        // Without blinking, all four high bits count, so 0x9C has background 9.
        t.glyph('X', 0xF0);
        t.put(10, 10, 'X', 0x9C);
        t.put(11, 10, 'X', 0x1C);  // same colours without the blink bit: never blinks
        const Frame f = render(t.screen, t.dac, Phase{c.blink_on, true});
        const int y = 10 * kLine + 3;
        EXPECT_EQ(f.at(10 * kCell, y), t.colour(c.dots)) << c.name;
        EXPECT_EQ(f.at(10 * kCell + 6, y), t.colour(c.background)) << c.name;
        EXPECT_EQ(f.at(11 * kCell, y), t.colour(12)) << c.name;
        EXPECT_EQ(f.at(11 * kCell + 6, y), t.colour(1)) << c.name;
    }
}

TEST(Render, CursorCoversItsScanLinesInTheForeground) {
    struct Case {
        const char* name;
        int start, end;
        bool cursor_on;
        int first, last;  // lines drawn, first > last: none
    };
    const Case cases[] = {
        {"underline", 13, 14, true, 13, 14},
        {"full block", 0, 15, true, 0, 15},
        {"off phase", 13, 14, false, 1, 0},
        {"start after end hides it", 14, 13, true, 1, 0},
        {"start below the cell hides it", 16, 17, true, 1, 0},
        {"end past the cell is cut", 12, 20, true, 12, 15},
    };
    for (const Case& c : cases) {
        TextScreen t;
        t.screen.cursor_x = 5;
        t.screen.cursor_y = 3;
        t.screen.cursor_start = c.start;
        t.screen.cursor_end = c.end;
        t.put(5, 3, ' ', 0x2E);
        const Frame f = render(t.screen, t.dac, Phase{true, c.cursor_on});
        for (int line = 0; line < kLine; ++line) {
            const bool drawn = line >= c.first && line <= c.last;
            // Dots 0, 4 and 8 include the 9th column, which the cursor must cover as well.
            for (int x : {0, 4, 8}) {
                EXPECT_EQ(f.at(5 * kCell + x, 3 * kLine + line),
                          drawn ? t.colour(0xE) : t.colour(2))
                    << c.name << ", line " << line << ", dot " << x;
            }
        }
    }
}

TEST(Render, GraphicsPixelGoesThroughPaletteAndDac) {
    Screen s;
    s.mode = kEgaMode;
    FrameDac dac;
    // Colour 5 maps to DAC entry 0x3A, not 5, so skipping the palette step would miss the colour
    // set below.
    s.palette[5] = 0x3A;
    dac.start[0x3A] = Rgb6{63, 0, 32};
    dac.start[0] = Rgb6{1, 2, 3};
    s.visual_page = 1;
    s.pages[1][20 * kGraphicsWidth + 10] = 5;
    s.pages[0][21 * kGraphicsWidth + 10] = 5;  // the hidden page shows nothing
    const Frame f = render(s, dac, {});
    ASSERT_EQ(f.width, kGraphicsWidth);
    ASSERT_EQ(f.height, kGraphicsHeight);
    EXPECT_EQ(f.at(10, 20), dac_to_rgb(Rgb6{63, 0, 32}));
    EXPECT_EQ(f.at(10, 21), dac_to_rgb(Rgb6{1, 2, 3}));
    EXPECT_EQ(f.at(639, 349), dac_to_rgb(Rgb6{1, 2, 3}));
}

TEST(FrameDac, LineSeesWritesUpToItsOwnLine) {
    FrameDac d;
    d.start[7] = Rgb6{1, 1, 1};
    d.writes = {{10, 7, Rgb6{2, 2, 2}}, {10, 7, Rgb6{3, 3, 3}}, {20, 7, Rgb6{4, 4, 4}}};
    EXPECT_EQ(d.at_line(0)[7], (Rgb6{1, 1, 1}));
    EXPECT_EQ(d.at_line(9)[7], (Rgb6{1, 1, 1}));
    EXPECT_EQ(d.at_line(10)[7], (Rgb6{3, 3, 3})) << "writes of one line apply in order";
    EXPECT_EQ(d.at_line(19)[7], (Rgb6{3, 3, 3}));
    EXPECT_EQ(d.at_line(448)[7], (Rgb6{4, 4, 4}));
    EXPECT_EQ(d.at_line(448)[6], (Rgb6{})) << "other entries keep the start";
}

TEST(Render, DacWriteColoursOnlyLinesFromItsOwn) {
    TextScreen t;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) t.put(col, row, ' ', 0x10);
    }
    const Rgb6 red{63, 0, 0};
    t.dac.writes = {{200, 1, red}};
    const Frame text = render(t.screen, t.dac, {});

    Screen g;
    g.mode = kEgaMode;
    g.palette = t.screen.palette;
    for (auto& p : g.pages[0]) p = 1;
    const Frame graphics = render(g, t.dac, {});

    for (const Frame* f : {&text, &graphics}) {
        for (int y = 0; y < f->height; ++y) {
            EXPECT_EQ(f->at(100, y), y >= 200 ? dac_to_rgb(red) : t.colour(1)) << "line " << y;
        }
    }
}

// Whatever the order of the log, each line shows exactly the DAC at_line gives it.
TEST(Render, EveryLineShowsTheDacOfThatLine) {
    const std::vector<std::vector<DacWrite>> logs = {
        {},
        {{0, 3, {10, 0, 0}}, {0, 3, {20, 0, 0}}},
        {{-1, 4, {5, 5, 5}}, {5, 4, {9, 9, 9}}, {349, 4, {1, 2, 3}}, {420, 4, {63, 63, 63}}},
        {{300, 3, {1, 0, 0}}, {100, 3, {2, 0, 0}}, {100, 4, {0, 3, 0}}},  // out of order
    };
    for (size_t i = 0; i < logs.size(); ++i) {
        Screen s;
        s.mode = kEgaMode;
        for (int c = 0; c < 16; ++c) s.palette[c] = static_cast<uint8_t>(c);
        for (int y = 0; y < kGraphicsHeight; ++y) s.pages[0][y * kGraphicsWidth] = 3 + y % 2;
        FrameDac dac;
        dac.writes = logs[i];
        const Frame f = render(s, dac, {});
        for (int y = 0; y < kGraphicsHeight; ++y) {
            ASSERT_EQ(f.at(0, y), dac_to_rgb(dac.at_line(y)[3 + y % 2]))
                << "log " << i << " line " << y;
        }
    }
}

// Lines rendered into a frame of the picture before come out as the whole frame rendered
// anew, and the lines outside them stay as they were: text (with a cursor), EGA text of
// 43 rows and graphics.
TEST(Render, LinesIntoAFrameAreTheFrameAnew) {
    struct Case {
        const char* name;
        int mode;
        int rom_rows;  // text: 25, or 43 on 350 lines
        // Half-open, and `last` may lie past the frame's end, as 1000 does, where drawing has to
        // stop at the last line.
        LineSpan lines;
    };
    const Case cases[] = {
        {"text", kTextMode, 25, {100, 260}},
        {"43 rows", kTextMode, 43, {0, 9}},
        {"graphics", kEgaMode, 25, {349, 350}},
        {"past the last line", kTextMode, 25, {390, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextScreen t;
        t.screen.mode = c.mode;
        if (c.rom_rows == 43) t.screen.text_shape = {43, 8, 9, 350};
        for (int i = 0; i < 256; ++i) t.glyph(static_cast<uint8_t>(i), static_cast<uint8_t>(i));
        for (int i = 0; i < kColumns * 25; ++i) t.put(i % kColumns, i / kColumns, i & 0xFF, 0x1E);
        // Graphics gets a diagonal, one dot of colour 14 on each line, so a change of any line is
        // visible; the text is set up as well, so one screen serves both modes.
        for (int y = 0; y < kGraphicsHeight; ++y) t.screen.pages[0][y * kGraphicsWidth + y] = 14;
        t.screen.cursor_x = 3, t.screen.cursor_y = 8, t.screen.cursor_start = 0;
        Frame frame = render(t.screen, t.dac, {});
        const Frame before = frame;
        FrameDac moved = t.dac;
        // Colours 1 and 14 are the ones drawn, so old and new lines differ; a line redrawn outside
        // the span or missed inside it fails.
        moved.writes = {{0, 1, {63, 63, 0}}, {0, 14, {0, 0, 63}}};  // every line's colours
        render_lines(t.screen, moved, {}, c.lines, &frame);
        const Frame anew = render(t.screen, moved, {});
        for (int y = 0; y < frame.height; ++y) {
            const bool inside = y >= c.lines.first && y < c.lines.last;
            const Frame& expected = inside ? anew : before;
            for (int x = 0; x < frame.width; ++x)
                ASSERT_EQ(frame.at(x, y), expected.at(x, y)) << "line " << y << " dot " << x;
        }
    }
}

TEST(Render, DacToRgbWidensSixBits) {
    EXPECT_EQ(dac_to_rgb({0, 0, 0}), 0x000000u);
    EXPECT_EQ(dac_to_rgb({63, 63, 63}), 0xFFFFFFu);
    // The top two of the six bits are repeated at the bottom: 32 gives 128 + 2 = 0x82, 16 gives 64
    // + 1 = 0x41, and 63 reaches 0xFF, where a plain shift by two would stop at 0xFC.
    EXPECT_EQ(dac_to_rgb({32, 16, 1}), 0x824104u);
    EXPECT_EQ(dac_to_rgb({42, 21, 0}), 0xAA5500u);
}

TEST(Render, PhasesOfFrames) {
    struct Case {
        int64_t frame;
        bool blink_on, cursor_on;
    };
    // The cursor changes every 8 frames and the blink every 16, both starting on, so the pattern
    // repeats after 32. Frame 24: 24 / 8 = 3 is odd, cursor off; 24 / 16 = 1 is odd, blink off.
    const Case cases[] = {{0, true, true},    {7, true, true},   {8, true, false},
                          {15, true, false},  {16, false, true}, {24, false, false},
                          {31, false, false}, {32, true, true}};
    for (const Case& c : cases) {
        const Phase p = phase_of_frame(c.frame);
        EXPECT_EQ(p.blink_on, c.blink_on) << c.frame;
        EXPECT_EQ(p.cursor_on, c.cursor_on) << c.frame;
    }
}

}  // namespace
}  // namespace pc
