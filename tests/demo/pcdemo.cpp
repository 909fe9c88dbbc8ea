// A test program for the PC: a title, a known cell, a blinking cell and a raster band in
// text mode; typed characters echo on row 6; 'b' beeps, 'g' shows a graphics screen until
// the next key, 'w' echoes and then works for 30 seconds, reading a file with no wait and
// no look at the keyboard (as a viewer drawing a long picture), Esc ends with status 0. It
// reads keys byte-wise, so Ctrl+Break ends it with 255.
#include <array>
#include <cstdint>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace {

constexpr int kEsc = 27;
constexpr int kBandTop = 200;  // scan line where the red band starts
constexpr int kBandLines = 16;
constexpr unsigned kBeepHz = 800;
constexpr unsigned kBeepMs = 100;
constexpr long kWorkSeconds = 30;
constexpr long kSecondsADay = 24 * 60 * 60;

void DrawTextScreen() {
    pc::set_video_mode(0x03);
    pc::set_text_attr(0x1F);
    pc::move_cursor(1, 1);
    pc::put_text("PC DEMO");
    pc::write_cell(1, 3, 0x4E00 | 'X');
    pc::write_cell(1, 4, 0x8F00 | 'B');
    pc::set_text_attr(0x07);
    pc::move_cursor(1, 6);
}

void ShowGraphics() {
    pc::set_video_mode(0x10);
    for (uint8_t c : {'G', 'R', 'A', 'P', 'H', 'I', 'C', 'S'}) pc::teletype(c, 14);
    pc::read_key_byte();
    DrawTextScreen();
}

// One frame of the band: DAC colour 0 turns red for kBandLines scan lines.
void RasterFrame() {
    pc::wait_retrace_end();
    for (int line = 0; line < kBandTop; ++line) pc::wait_hblank();
    pc::set_dac(0, 63, 0, 0);
    for (int line = 0; line < kBandLines; ++line) pc::wait_hblank();
    pc::set_dac(0, 0, 0, 0);
}

long SecondsOfDay() {
    const pc::DosTime t = pc::dos_time();
    return (t.hour * 60L + t.minute) * 60 + t.second;
}

// Reads its own program file over and over for kWorkSeconds by the DOS clock.
void Work() {
    const long start = SecondsOfDay();
    const auto working = [&] {
        return (SecondsOfDay() - start + kSecondsADay) % kSecondsADay < kWorkSeconds;
    };
    std::array<uint8_t, 4096> chunk;
    while (working()) {
        int handle = -1;
        if (pc::dos_open(pc::program_path(), pc::OpenMode::Read, &handle) != pc::kDosOk) return;
        unsigned got = 0;
        while (working() && pc::dos_read(handle, chunk.data(), chunk.size(), &got) == pc::kDosOk &&
               got > 0) {
        }
        pc::dos_close(handle);
    }
}

int DemoMain(int, char**) {
    DrawTextScreen();
    for (;;) {
        RasterFrame();
        if (!pc::key_waiting()) continue;
        const int c = pc::read_key_byte();
        if (c == 0) {
            pc::read_key_byte();
            continue;
        }
        if (c == kEsc) break;
        if (c == 'b') {
            pc::tone_on(kBeepHz);
            pc::delay(kBeepMs);
            pc::tone_off();
        } else if (c == 'w') {
            pc::put_char('w');  // echoed before the work, so that it shows it has begun
            Work();
            continue;
        } else if (c == 'g') {
            ShowGraphics();
            continue;
        }
        pc::put_char(static_cast<uint8_t>(c));
    }
    pc::set_video_mode(0x03);
    pc::put_text("pcdemo ended\r\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    pc::run_program("pcdemo", argc, argv, DemoMain);
}
