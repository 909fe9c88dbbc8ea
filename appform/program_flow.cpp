/*
 * Drives the form from start-up to the closing screen. AppMain loads the font if there is one,
 * lets the user pick a category, then runs the general and personal sections, which fill the
 * shared AnswerSheet, and only then writes the file. The menu and the sections draw over the
 * screen shown last, so the ShowScreen calls must keep their place. The palette effects change DAC
 * colours, not cells, and AppMain puts those colours back before it returns.
 */
#include "appform/program_flow.h"

#include <cstring>

#include "appform/application_writer.h"
#include "appform/colours.h"
#include "appform/keys.h"
#include "appform/question_sections.h"
#include "appform/screen_font.h"
#include "appform/stored_screens.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace appform {
namespace {

constexpr int kFlashSteps = 64;
constexpr unsigned kFlashPauseMs = 500;
constexpr int kFadeSteps = 11;
constexpr int kFadeStep = 6;

constexpr int kBandTravel = 130;  // scan lines the band moves down before it turns
constexpr int kPanelRed = 42;     // the standard DAC red of colour 4

struct CategoryItem {
    const char* Text;
    int Row;
    Section RunsSection;
};

const CategoryItem CategoryItems[] = {
    {"ARTIST", 18, ArtistSection},
    {"PROGRAMMER", 19, CoderSection},
    {"COURRIER", 20, CourierSection},
};
constexpr int kCategoryCount = 3;
constexpr int kItemColumn = 34;
constexpr int kItemHalfWidth = 7;

void DrawCategoryItem(int item, bool highlighted) {
    const CategoryItem& c = CategoryItems[item];
    pc::set_text_colour(highlighted ? pc::kWhite : pc::kLightBlue);
    pc::set_text_background(highlighted ? pc::kGreen : pc::kBlack);
    pc::move_cursor(kItemColumn, c.Row);
    // Gives each item the same 14 cells: ARTIST has 6 letters and gets 4 blanks a side, PROGRAMMER
    // has 10 and gets 2. A text of odd length would come out one cell wider.
    const int pad = kItemHalfWidth - static_cast<int>(std::strlen(c.Text)) / 2;
    for (int i = 0; i < pad; ++i) pc::put_char(' ');
    pc::put_text(c.Text);
    for (int i = 0; i < pad; ++i) pc::put_char(' ');
}

void SetGrey(int index, int v) {
    pc::set_dac(index, v, v, v);
}

// Opens the font file only to see whether it is there: a file that cannot be opened is
// no error, the adapter's own font stays.
bool FontFilePresent() {
    int handle = -1;
    if (pc::dos_open(pc::data_file(kFontFileName).c_str(), pc::OpenMode::Read, &handle) !=
        pc::kDosOk)
        return false;
    pc::dos_close(handle);
    return true;
}

}  // namespace

void FlashIn() {
    for (int v = 0; v < kFlashSteps; ++v) {
        SetGrey(kDacBackground, v);
        pc::wait_retrace_start();
    }
    pc::delay(kFlashPauseMs);
    ShowScreen(CategoryScreen);
    for (int i = 0; i < kFadeSteps; ++i) {
        SetGrey(kDacBackground, kDacMax - kFadeStep * i);
        pc::wait_retrace_start();
    }
    // The last fade step leaves 63 - 6 * 10 = 3, so black has to be set on its own.
    SetGrey(kDacBackground, 0);
}

void ChooseCategory() {
    FlashIn();
    int current = 0;
    for (;;) {
        int c = pc::read_key_byte();
        // An extended key arrives as two bytes: its leading 0 takes one turn that only redraws the
        // item, and the scan code acts on the next.
        DrawCategoryItem(current, false);
        if (c == pc::kScanDown) {
            current = (current + 1) % kCategoryCount;
        } else if (c == pc::kScanUp) {
            current = (current + kCategoryCount - 1) % kCategoryCount;
        } else if (c == pc::kCharEnter) {
            RunSection(CategoryItems[current].RunsSection);
            return;
        } else if (c == pc::kCharEsc) {
            // Esc skips the category's section, which leaves Category empty while the form goes
            // on.
            return;
        }
        DrawCategoryItem(current, true);
    }
}

void RasterBar() {
    int offset = 0;
    bool down = true;
    do {
        if (offset == kBandTravel) down = false;
        if (offset == 0) down = true;
        offset += down ? 1 : -1;
        pc::wait_retrace_end();
        for (int line = 0; line < offset; ++line) pc::wait_hblank();
        for (int step = 0; step < 2 * (kDacMax + 1); ++step) {
            // Rises from 0 to 63 and falls back: step 64 gives 127 - 64 = 63 again and step 127
            // gives 0. Ending on 0 leaves both colours black below the band.
            const int v = step <= kDacMax ? step : 2 * kDacMax + 1 - step;
            pc::wait_hblank();
            pc::set_dac(kDacPanel, 0, 0, v);
            pc::wait_hblank();
            SetGrey(kDacBackground, v);
        }
    } while (!pc::key_waiting());
}

int AppMain(int, char**) {
    pc::clear_window();
    if (FontFilePresent()) {
        LoadScreenFont(pc::data_file(kFontFileName).c_str(), 0, kGlyphCount, kGlyphBytes,
                       ScreenFont);
        SetScreenFont(kGlyphBytes, 0, 0, kGlyphCount, ScreenFont);
    }
    pc::hide_cursor();
    ChooseCategory();
    RunSection(MiscSection);
    // The personal section does not draw itself, so its screen has to be in place first.
    ShowScreen(PersonalScreen);
    RunSection(PersonalSection);
    WriteApplicationFile();
    ShowScreen(ClosingScreen);
    RasterBar();
    SetGrey(kDacBackground, 0);
    pc::set_dac(kDacPanel, kPanelRed, 0, 0);
    pc::clear_window();
    pc::set_video_mode(pc::kTextMode);
    return 0;
}

}  // namespace appform
