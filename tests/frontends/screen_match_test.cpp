// The frontend runs' comparison itself: a screen in another blink or cursor phase is the
// same screen, a highlight left on the old row or a character not yet drawn is not.
#include "tests/frontends/screen_match.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/frontend/terminal/screen_cells.h"
#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"

namespace frontend_test {
namespace {

constexpr uint8_t kPlain = 0x07, kHighlight = 0x70, kBlinking = 0x8E;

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

pc_test::PaneRows pane(const Screen& s) {
    const pc::term::CellGrid grid = pc::term::text_cells(s.screen, s.dac, s.phase);
    pc_test::PaneRows rows(pc::kRows);
    for (int y = 0; y < pc::kRows; ++y)
        for (int x = 0; x < pc::kColumns; ++x) {
            const pc::term::TermCell& c = grid.at(x, y);
            std::string ch;
            pc::append_utf8(ch, c.ch);
            rows[y].push_back({ch, pc_test::rgb(c.fg), pc_test::rgb(c.bg), c.underline});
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
