#include "artview/text_mode.h"

#include "platform/console.h"
#include "platform/video.h"

namespace artview {

namespace {

constexpr int kStandardFont = 16;
constexpr int kStandardDots = 9;
// The font mode 3 has of itself on an EGA's 350 lines.
constexpr int kEgaModeFont = 14;

// Mode 3 on `scanLines` lines in the ROM font of `height`, characters `dots` wide.
void RomFontMode(int scanLines, int height, int dots) {
    pc::select_scan_lines(scanLines);
    pc::set_video_mode(pc::kTextMode);
    const int modeFont = scanLines == pc::kEgaScanLines ? kEgaModeFont : kStandardFont;
    if (height != modeFont) pc::load_rom_font(height);
    pc::set_character_dots(dots);
}

// The whole screen of whatever rows the mode has as the console window, no cursor.
void WholeScreen() {
    pc::hide_cursor();
    pc::text_window(1, 1, pc::kColumns, pc::screen_rows());
}

}  // namespace

int OwnMode(const SAUCEINFO_T& sauce) {
    return sauce.font.height != kStandardFont || sauce.font.scanLines != pc::kVgaScanLines ||
           sauce.letterSpacing != kStandardDots;
}

int PictureMode(const SAUCEINFO_T& sauce) {
    if (!OwnMode(sauce)) return 0;
    RomFontMode(sauce.font.scanLines, sauce.font.height, sauce.letterSpacing);
    WholeScreen();
    return 1;
}

int LoadedPictureMode(const SAUCEINFO_T& sauce, const ARTPICTURE_T& picture) {
    const ARTFONT_T& font = picture.font;
    if (font.height == 0 && !picture.palette) return PictureMode(sauce);
    if (font.height == 0) {
        RomFontMode(sauce.font.scanLines, sauce.font.height, picture.dots);
    } else if (font.glyphs == 0) {
        RomFontMode(pc::kVgaScanLines, font.height, picture.dots);
    } else {
        RomFontMode(pc::kVgaScanLines, kStandardFont, picture.dots);
        pc::load_user_font_rows(font.bits.data(), font.height, 0, font.glyphs);
        pc::set_512_characters(font.glyphs > 256);
    }
    // The text colours straight to the first sixteen DAC colours, which hold the picture's.
    for (int c = 0; picture.palette && c < kPaletteColours; ++c) {
        pc::set_palette_register(c, c);
        pc::set_dac(c, picture.colours[c].r, picture.colours[c].g, picture.colours[c].b);
    }
    WholeScreen();
    return 1;
}

void StandardMode() {
    pc::select_scan_lines(pc::kVgaScanLines);
    pc::set_video_mode(pc::kTextMode);
    pc::hide_cursor();
    pc::text_window(1, 1, pc::kColumns, pc::kRows);
}

}  // namespace artview
