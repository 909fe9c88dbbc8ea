// The video BIOS and the VGA registers the programs use: mode, blink control, user font,
// teletype output, DAC colours, palette registers and the retrace waits.
#pragma once

#include <cstdint>

// The modes (kTextMode, kEgaMode), the scan lines text mode shows (kVgaScanLines,
// kEgaScanLines) and the EGA screen of mode 10h: kGraphicsPages pages of kGraphicsWidth x
// kGraphicsHeight pixels, a GraphicsPage each.
#include "platform/machine/pc_constants.h"

namespace pc {

// The framebuffer of page 0 or 1, as drawing reaches it.
GraphicsPage& graphics_page(int page);

// The video BIOS's own character tables (function 1130h): 256 glyphs of `height` bytes
// (8, 14 or 16), bit 7 the leftmost pixel; null for any other height.
const uint8_t* rom_font(int height);

// Mode 3 (80x25 colour text) or 10h (EGA 640x350, 16 colours): screen cleared, default
// font, palette, DAC and cursor, 9-dot characters.
void set_video_mode(int mode);
int video_mode();

// Selects the scan lines of text mode for the mode sets that follow (video BIOS function
// 12h, 30h): 400, or 350, on which mode 3 has the EGA's 8x14 font. Other values are ignored.
void select_scan_lines(int lines);
// Makes the ROM font of `height` (8, 14 or 16) text mode's font and gives the screen as many
// rows as its scan lines hold (function 11h, 12h / 11h / 14h): 50 with the 8x8 font on 400
// lines, 43 on 350, 25 with the others. The cursor goes home, the cells stay as they are.
void load_rom_font(int height);
// Characters 8 or 9 dots wide in text mode (the sequencer's clocking mode): rows of 640 or
// 720 dots. Other values are ignored.
void set_character_dots(int dots);

// true: attribute bit 7 blinks; false: it selects a bright background.
void set_blink(bool enabled);

// A user font for text mode (function 1100h): `count` glyphs of `height` bytes (1-32) from
// character `first` (0-511; 256 onwards is the second table of a 512-character font). The
// cells keep the height they have: a shorter glyph shows blank lines below it, a taller
// one is cut.
void load_user_font(const uint8_t* glyphs, int height, int first, int count);
// The same, and text mode's characters become `height` lines tall (function 1110h): the
// screen gets as many rows as its scan lines hold, at most 50; the cursor goes home.
void load_user_font_rows(const uint8_t* glyphs, int height, int first, int count);
// 512 characters (the character map select register, function 1103h): attribute bit 3
// picks glyphs 256-511. A mode set switches it off.
void set_512_characters(bool on);

// BIOS teletype: one character at the BIOS cursor of page 0 in `colour`; BEL sounds,
// BS moves left, CR to column 0, LF down (scrolling at the bottom). In graphics mode the
// character is drawn as an 8x14 glyph into the framebuffer.
void teletype(uint8_t c, uint8_t colour);

void set_dac(int index, int red, int green, int blue);  // 0..63 each
void get_dac(int index, int* red, int* green, int* blue);
void set_palette_register(int reg, int value);  // attribute colour -> DAC index

void wait_retrace_start();    // the start of the next vertical retrace
void wait_retrace_end();      // the end of the next vertical retrace: the top of a frame
void wait_hblank();           // the start of the next horizontal blanking: one scan line
uint8_t read_input_status();  // port 3DAh

}  // namespace pc
