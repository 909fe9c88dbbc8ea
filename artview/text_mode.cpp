#include "artview/text_mode.h"

#include "platform/console.h"
#include "platform/video.h"

namespace artview {

namespace {

constexpr int kStandardFont = 16;
constexpr int kStandardDots = 9;
// The font mode 3 has of itself on an EGA's 350 lines.
constexpr int kEgaModeFont = 14;

}  // namespace

int OwnMode(const SAUCEINFO_T& sauce) {
    return sauce.font.height != kStandardFont || sauce.font.scanLines != pc::kVgaScanLines ||
           sauce.letterSpacing != kStandardDots;
}

int PictureMode(const SAUCEINFO_T& sauce) {
    if (!OwnMode(sauce)) return 0;
    const SAUCEFONT_T& font = sauce.font;
    pc::select_scan_lines(font.scanLines);
    pc::set_video_mode(pc::kTextMode);
    const int modeFont = font.scanLines == pc::kEgaScanLines ? kEgaModeFont : kStandardFont;
    if (font.height != modeFont) pc::load_rom_font(font.height);
    pc::set_character_dots(sauce.letterSpacing);
    pc::hide_cursor();
    pc::text_window(1, 1, pc::kColumns, pc::screen_rows());
    return 1;
}

void StandardMode() {
    pc::select_scan_lines(pc::kVgaScanLines);
    pc::set_video_mode(pc::kTextMode);
    pc::hide_cursor();
    pc::text_window(1, 1, pc::kColumns, pc::kRows);
}

}  // namespace artview
