// A test program for the PC's fonts: every code page 437 glyph on the screen. First the
// text mode: the 256 codes in four rows of 64 cells. After a key the EGA screen: the codes
// by teletype (all but the four it acts on), then in the graphics interface's bitmap font.
// After another key it ends with status 0.
#include <cstdint>
#include <string>

#include "platform/bgi/graphics.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/video.h"

namespace {

constexpr int kCodes = 256;
constexpr int kTextPerRow = 64;
constexpr uint16_t kTextAttr = 0x1E;  // yellow on blue
constexpr uint8_t kTeletypeColour = 14;
constexpr int kBitmapColour = 11;
constexpr int kBitmapTop = 112;  // below the teletype's four rows of 14 lines
constexpr int kBitmapPerRow = 64;
constexpr int kBitmapRowLines = 10;

bool TeletypeActsOn(int c) {
    return c == 7 || c == 8 || c == 10 || c == 13;
}

void ShowTextGlyphs() {
    pc::set_video_mode(pc::kTextMode);
    for (int c = 0; c < kCodes; ++c)
        pc::write_cell(1 + c % kTextPerRow, 1 + c / kTextPerRow,
                       static_cast<uint16_t>(kTextAttr << 8 | c));
    pc::move_cursor(1, pc::kRows);
}

void ShowGraphicsGlyphs() {
    pc::bgi::register_driver(pc::bgi::ScreenDriver::kEgaVga);
    pc::bgi::open_graphics(pc::bgi::kEga, pc::bgi::kEga640x350);
    for (int c = 0; c < kCodes; ++c)
        if (!TeletypeActsOn(c)) pc::teletype(static_cast<uint8_t>(c), kTeletypeColour);
    pc::bgi::set_colour(kBitmapColour);
    for (int first = 0; first < kCodes; first += kBitmapPerRow) {
        std::string row;
        for (int c = first; c < first + kBitmapPerRow; ++c) row += static_cast<char>(c);
        pc::bgi::text_at(0, kBitmapTop + first / kBitmapPerRow * kBitmapRowLines, row);
    }
}

int FontCardMain(int, char**) {
    ShowTextGlyphs();
    pc::read_key_byte();
    ShowGraphicsGlyphs();
    pc::read_key_byte();
    pc::bgi::close_graphics();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    pc::run_program("fontcard", argc, argv, FontCardMain);
}
