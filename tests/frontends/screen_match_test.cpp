// The frontend runs' comparison itself: a screen in another blink or cursor phase is the
// same screen, a highlight left on the old row or a character not yet drawn is not.
#include "tests/frontends/screen_match.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/console.h"
#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"

namespace frontend_test {
namespace {

constexpr uint8_t kPlain = 0x07, kHighlight = 0x70, kBlinking = 0x8E;
constexpr uint8_t kForegroundBits = 0x0F, kBackgroundBits = 0x07;
constexpr int kHalfCell = 8;  // scan lines

struct Screen {
    pc::Screen screen;
    pc::FrameDac dac;
    pc::Phase phase{true, true};
};

void put(pc::Screen& s, int x, int y, const std::string& text, uint8_t attr) {
    for (char c : text) {
        s.text[(static_cast<size_t>(y) * pc::kColumns + x) * 2] = static_cast<uint8_t>(c);
        s.text[(static_cast<size_t>(y) * pc::kColumns + x) * 2 + 1] = attr;
        ++x;
    }
}

// A menu of three entries, the first highlighted, a blinking star and the cursor.
Screen menu() {
    pc::machine().reset_mode(pc::kTextMode);
    Screen s{pc::machine().screen, pc::FrameDac{pc::machine().dac, {}}};
    put(s.screen, 10, 5, "NONE      ", kHighlight);
    put(s.screen, 10, 6, "SOUNDCARD ", kPlain);
    put(s.screen, 10, 7, "GRAVIS    ", kPlain);
    put(s.screen, 30, 5, "*", kBlinking);
    s.screen.cursor_x = 40;
    s.screen.cursor_y = 9;
    return s;
}

Snapshot snapshot(const Screen& s) {
    Snapshot snap{pc::render(s.screen, s.dac, s.phase), {}, {}};
    snap.cells.assign(s.screen.text.begin(), s.screen.text.end());
    snap.text = pc::screen_text(s.screen.text.data());
    return snap;
}

// The cells a terminal shows of `s`: each character in its colours through the palette
// and the DAC, a blinking one blank in its "off" half, the cursor cell's colours swapped
// where the cursor is taller than half the cell.
pc_test::PaneRows pane(const Screen& s) {
    pc_test::PaneRows rows(pc::kRows);
    for (int y = 0; y < pc::kRows; ++y)
        for (int x = 0; x < pc::kColumns; ++x) {
            const size_t at = (static_cast<size_t>(y) * pc::kColumns + x) * 2;
            const uint8_t code = s.screen.text[at], attr = s.screen.text[at + 1];
            const auto colour = [&](int c) {
                return pc_test::rgb(pc::dac_to_rgb(s.dac.start[s.screen.palette[c]]));
            };
            pc_test::PaneCell cell{"", colour(attr & kForegroundBits),
                                   colour((attr >> 4) & kBackgroundBits)};
            const bool off = (attr & pc::kBlink) && !s.phase.blink_on;
            pc::append_utf8(cell.ch, off ? U' ' : pc::cp437_to_unicode(code));
            if (s.phase.cursor_on && x == s.screen.cursor_x && y == s.screen.cursor_y) {
                if (s.screen.cursor_start >= kHalfCell)
                    cell.underline = true;
                else
                    std::swap(cell.fg, cell.bg);
            }
            rows[y].push_back(cell);
        }
    return rows;
}

struct Case {
    const char* name;
    std::function<void(Screen&)> shown;  // what the frontend shows instead of the menu
    bool same;
};

const Case kCases[] = {
    {"the menu itself", [](Screen&) {}, true},
    {"the blinking star off", [](Screen& s) { s.phase.blink_on = false; }, true},
    {"the cursor off", [](Screen& s) { s.phase.cursor_on = false; }, true},
    {"a taller cursor", [](Screen& s) { s.screen.cursor_start = 2; }, true},
    {"the highlight still on the row before",
     [](Screen& s) {
         put(s.screen, 10, 5, "NONE      ", kPlain);
         put(s.screen, 10, 6, "SOUNDCARD ", kHighlight);
     },
     false},
    {"an entry not yet drawn", [](Screen& s) { put(s.screen, 10, 7, "      ", kPlain); }, false},
    {"the star in another colour", [](Screen& s) { put(s.screen, 30, 5, "*", 0x8C); }, false},
};

TEST(ScreenMatch, AWindowsFrameIsTheSnapshotsInAnyPhase) {
    const Snapshot expected = snapshot(menu());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Screen shown = menu();
        c.shown(shown);
        const pc::Frame frame = pc::render(shown.screen, shown.dac, shown.phase);
        EXPECT_EQ(frame_difference(expected, frame).empty(), c.same)
            << frame_difference(expected, frame);
    }
}

TEST(ScreenMatch, APanesCellsAreTheSnapshotsInAnyPhase) {
    const Snapshot expected = snapshot(menu());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Screen shown = menu();
        c.shown(shown);
        const std::string difference = pane_difference(expected, pane(shown), 0, 0);
        EXPECT_EQ(difference.empty(), c.same) << difference;
    }
}

TEST(ScreenMatch, AGraphicsFrameIsTheSnapshotsToThePixel) {
    pc::machine().reset_mode(pc::kEgaMode);
    Screen s{pc::machine().screen, pc::FrameDac{pc::machine().dac, {}}};
    s.screen.pages[0][1000] = 14;
    const Snapshot expected{pc::render(s.screen, s.dac, s.phase), {}, {}};
    EXPECT_EQ(frame_difference(expected, expected.frame), "");
    s.screen.pages[0][1001] = 14;
    EXPECT_EQ(frame_difference(expected, pc::render(s.screen, s.dac, s.phase)),
              "1 pixels differ, the first at x 361 y 1");
    EXPECT_NE(frame_difference(expected, snapshot(menu()).frame), "");
}

}  // namespace
}  // namespace frontend_test
