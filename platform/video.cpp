/*
 * Offers BIOS-style screen services on top of the one machine's state. Mode sets, DAC writes and
 * the retrace waits go through the machine's methods, while blink, palette registers, user glyphs
 * and text cells are stored straight into its Screen. Teletype output serves both modes with the
 * same cursor, writing a text cell in one and drawing pixels into page 0 in the other.
 * Out-of-range modes, pages, heights and indexes are ignored, clamped or masked, depending on the
 * call.
 */
#include "platform/video.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/machine/fonts.h"
#include "platform/machine/machine.h"
#include "platform/speaker.h"

namespace pc {
namespace {

constexpr uint8_t kBell = 7, kBackspace = 8, kLineFeed = 10, kCarriageReturn = 13;
constexpr int kGraphicsGlyphHeight = 14;  // the EGA's 8x14 font in mode 10h
// 350 lines divided by 14 give 25 rows, which fill the page exactly.
constexpr int kGraphicsRows = kGraphicsHeight / kGraphicsGlyphHeight;
constexpr uint8_t kXorColour = 0x80;  // teletype colour bit 7 in graphics: XOR the glyph
constexpr uint8_t kTextScrollAttr = 0x07;

uint8_t clamp6(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 63));
}

// Moves the picture up by one text row and blanks the bottom one. The cursor is left alone:
// callers use this when it already stands on the last row.
void teletype_scroll(Screen& s) {
    if (s.mode == kTextMode) {
        const int rows = s.text_shape.rows;
        // Source and destination overlap, hence memmove. Each cell is a character byte and an
        // attribute byte, so with 25 rows this moves 24 * 160 = 3840 bytes. The new row gets a
        // fixed attribute, whatever the rows above have.
        std::memmove(s.text.data(), s.text.data() + kColumns * 2, (rows - 1) * kColumns * 2);
        for (int x = 0; x < kColumns; ++x) {
            s.text[static_cast<size_t>(((rows - 1) * kColumns + x) * 2)] = ' ';
            s.text[static_cast<size_t>(((rows - 1) * kColumns + x) * 2 + 1)] = kTextScrollAttr;
        }
        return;
    }
    auto& page = s.pages[0];
    // The page holds one byte per pixel, so a text row is 640 * 14 = 8960 bytes.
    const size_t row_bytes = static_cast<size_t>(kGraphicsWidth) * kGraphicsGlyphHeight;
    // A text row at a time onto the one above: the copies never overlap, so they are
    // memcpy, as fast in the sanitized builds as in the plain one (their memmove is not).
    for (size_t from = row_bytes; from < page.size(); from += row_bytes)
        std::memcpy(page.data() + from - row_bytes, page.data() + from,
                    std::min(row_bytes, page.size() - from));
    std::fill(page.end() - static_cast<std::ptrdiff_t>(row_bytes), page.end(), 0);
}

// Each byte of a glyph row as eight pixel masks, bit 7 the leftmost pixel.
constexpr auto kRowMasks = [] {
    std::array<std::array<uint8_t, 8>, 256> masks{};
    // For the row byte A0h the masks are FF 00 FF 00 00 00 00 00. They lie in memory in pixel
    // order, so loading them as a word works with either byte order.
    for (int b = 0; b < 256; ++b)
        for (int bit = 0; bit < 8; ++bit) masks[b][bit] = (b >> (7 - bit)) & 1 ? 0xFF : 0;
    return masks;
}();

// A glyph row at a time: its eight pixels as one word, the colour on the glyph's pixels.
void draw_graphics_glyph(Screen& s, uint8_t c, uint8_t colour) {
    auto& page = s.pages[0];
    const uint8_t* glyph = &kFont8x14[c * kGraphicsGlyphHeight];
    const int x0 = s.cursor_x * 8, y0 = s.cursor_y * kGraphicsGlyphHeight;
    // The multiplication copies the colour into all eight bytes: 5 becomes 0505050505050505h.
    const uint64_t paint = 0x0101010101010101ULL * (colour & 0x0F);
    for (int row = 0; row < kGraphicsGlyphHeight; ++row) {
        uint8_t* line = &page[static_cast<size_t>((y0 + row) * kGraphicsWidth + x0)];
        uint64_t mask, pixels;
        std::memcpy(&mask, kRowMasks[glyph[row]].data(), sizeof mask);
        std::memcpy(&pixels, line, sizeof pixels);
        // Without the XOR bit the whole 8-pixel cell is replaced, its background becoming 0. With
        // colour 85h a glyph pixel of 7 becomes 2 and the others stay, so drawing the same glyph
        // again restores the picture.
        pixels = colour & kXorColour ? pixels ^ (mask & paint) : mask & paint;
        std::memcpy(line, &pixels, sizeof pixels);
    }
}

}  // namespace

void set_video_mode(int mode) {
    if (mode != kTextMode && mode != kEgaMode) return;
    machine().reset_mode(mode);
}

int video_mode() {
    return machine().screen.mode;
}

void select_scan_lines(int lines) {
    if (lines == kVgaScanLines || lines == kEgaScanLines) machine().selected_scan_lines = lines;
}

void load_rom_font(int height) {
    // rom_font doubles as the check of the height, giving null for one it has no table for.
    if (rom_font(height) && machine().screen.mode == kTextMode) machine().load_rom_font(height);
}

void set_character_dots(int dots) {
    if (dots == 8 || dots == 9) machine().screen.text_shape.glyph_dots = dots;
}

GraphicsPage& graphics_page(int page) {
    return machine().screen.pages[static_cast<size_t>(std::clamp(page, 0, kGraphicsPages - 1))];
}

const uint8_t* rom_font(int height) {
    switch (height) {
        case 8:
            return kFont8x8;
        case 14:
            return kFont8x14;
        case 16:
            return kFont8x16;
        default:
            return nullptr;
    }
}

void set_blink(bool enabled) {
    machine().screen.blink_enabled = enabled;
}

void load_user_font(const uint8_t* glyphs, int height, int first, int count) {
    if (height < 1 || height > kGlyphBytes || first < 0 || count < 0 || first + count > kFontGlyphs)
        return;
    auto& font = machine().screen.font;
    for (int i = 0; i < count; ++i) {
        uint8_t* cell = &font[static_cast<size_t>(first + i) * kGlyphBytes];
        // Each glyph owns a slot of kGlyphBytes, whatever its height. Clearing the slot first
        // keeps rows of a taller earlier glyph from showing under a shorter new one.
        std::fill(cell, cell + kGlyphBytes, 0);
        std::memcpy(cell, glyphs + static_cast<size_t>(i) * height, static_cast<size_t>(height));
    }
}

void load_user_font_rows(const uint8_t* glyphs, int height, int first, int count) {
    // The range test is repeated because load_user_font rejects bad arguments silently; without it
    // the glyph height would change although no glyph was loaded.
    if (height < 1 || height > kGlyphBytes || first < 0 || count < 0 || first + count > kFontGlyphs)
        return;
    load_user_font(glyphs, height, first, count);
    if (machine().screen.mode == kTextMode) machine().set_glyph_height(height);
}

void set_512_characters(bool on) {
    machine().screen.characters_512 = on;
}

void teletype(uint8_t c, uint8_t colour) {
    Screen& s = machine().screen;
    const int rows = s.mode == kTextMode ? s.text_shape.rows : kGraphicsRows;
    switch (c) {
        case kBell:
            beep();
            return;
        case kBackspace:
            // Backspace only moves: it erases nothing and stops at column 0 instead of going back
            // to the row above.
            if (s.cursor_x > 0) --s.cursor_x;
            return;
        case kCarriageReturn:
            s.cursor_x = 0;
            return;
        case kLineFeed:
            if (s.cursor_y + 1 < rows)
                ++s.cursor_y;
            else
                teletype_scroll(s);
            return;
        default:
            break;
    }
    // In text mode only the character byte is written; the cell keeps its attribute and `colour`
    // goes unused.
    if (s.mode == kTextMode)
        s.text[static_cast<size_t>((s.cursor_y * kColumns + s.cursor_x) * 2)] = c;
    else
        draw_graphics_glyph(s, c, colour);
    // The wrap comes at once, not with the next character, so a character in the last column of
    // the bottom row scrolls the screen immediately.
    if (++s.cursor_x >= kColumns) {
        s.cursor_x = 0;
        if (s.cursor_y + 1 < rows)
            ++s.cursor_y;
        else
            teletype_scroll(s);
    }
}

void set_dac(int index, int red, int green, int blue) {
    // A bad index is dropped here, whereas get_dac wraps it: 256 reads entry 0.
    if (index < 0 || index > 255) return;
    machine().set_dac(index, Rgb6{clamp6(red), clamp6(green), clamp6(blue)});
}

void get_dac(int index, int* red, int* green, int* blue) {
    const Rgb6 c = machine().dac[static_cast<size_t>(index & 0xFF)];
    *red = c.r;
    *green = c.g;
    *blue = c.b;
}

void set_palette_register(int reg, int value) {
    if (reg < 0 || reg > 15) return;
    // Only the low six bits are kept, so 40h is stored as 0.
    machine().screen.palette[static_cast<size_t>(reg)] = static_cast<uint8_t>(value & 0x3F);
}

void wait_retrace_start() {
    machine().wait_retrace_start();
}
void wait_retrace_end() {
    machine().wait_retrace_end();
}
void wait_hblank() {
    machine().wait_hblank();
}
uint8_t read_input_status() {
    return machine().input_status();
}

}  // namespace pc
