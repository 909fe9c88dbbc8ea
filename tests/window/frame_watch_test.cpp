// The window presents a frame only when the picture changed.
#include "platform/frontend/window/frame_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/frontend/window/screenshot_name.h"

namespace pc {
namespace {

// Exercises the comparison that decides whether a frame is painted again: one picture is handed to
// a watch with take, an edited copy is offered to change or changed_lines, and the answer is
// checked. Phases go through visible_phase before the table tests compare them, so a blink toggle
// that nothing on the screen shows counts as no change. Other tests check the frame number at
// which a waiting window next has something to show, and how a screenshot gets its file name.
constexpr Phase kOn{true, true};

struct Picture {
    Screen screen;
    FrameDac dac;
    Phase phase = kOn;
};

std::unique_ptr<Picture> text_picture() {
    auto p = std::make_unique<Picture>();
    p->screen.cursor_start = 16;  // hidden
    p->screen.cursor_end = 0;
    p->dac.writes = {{200, 0, {63, 0, 0}}, {216, 0, {0, 0, 0}}};
    return p;
}

// Edits a copy and uses a new watch each time, so one table row cannot affect the next. Each phase
// is filtered with its own screen, since an edit may itself start or stop the blinking.
FrameChange change_after(const Picture& shown, const std::function<void(Picture&)>& edit) {
    FrameWatch watch;
    watch.take(shown.screen, shown.dac, visible_phase(shown.screen, shown.phase));
    auto next = std::make_unique<Picture>(shown);
    edit(*next);
    return watch.change(next->screen, next->dac, visible_phase(next->screen, next->phase));
}

// Drops the difference between Phase and Content, for the tables that only ask whether anything
// must be painted.
bool changed_after(const Picture& shown, const std::function<void(Picture&)>& edit) {
    return change_after(shown, edit) != FrameChange::None;
}

// With nothing taken yet there is no picture to compare with, so the answer has to be Content or
// the window would stay unpainted.
TEST(FrameWatch, TheFirstPictureIsAlwaysShownAndAnUnchangedOneNever) {
    const auto p = text_picture();
    FrameWatch watch;
    EXPECT_EQ(watch.change(p->screen, p->dac, kOn), FrameChange::Content);
    watch.take(p->screen, p->dac, kOn);
    EXPECT_EQ(watch.change(p->screen, p->dac, kOn), FrameChange::None);
}

TEST(FrameWatch, WhatChangesTheTextPicture) {
    struct Case {
        const char* name;
        std::function<void(Picture&)> edit;
        bool changed;
    };
    const Case cases[] = {
        {"a character", [](Picture& p) { p.screen.text[0] = 'A'; }, true},
        {"an attribute", [](Picture& p) { p.screen.text[1] = 0x1F; }, true},
        {"a glyph of the font", [](Picture& p) { p.screen.font[65 * kGlyphBytes] = 0xFF; }, true},
        {"blink control", [](Picture& p) { p.screen.blink_enabled = false; }, true},
        {"a palette register", [](Picture& p) { p.screen.palette[1] = 9; }, true},
        {"the cursor shown",
         [](Picture& p) {
             // A start line no greater than the end line makes the cursor visible.
             p.screen.cursor_start = 13;
             p.screen.cursor_end = 14;
         },
         true},
        {"the mode", [](Picture& p) { p.screen.mode = kEgaMode; }, true},
        {"50 rows of the 8x8 font",
         [](Picture& p) {
             // 50 rows of 8 lines come to 400 scan lines.
             p.screen.text_shape.rows = 50;
             p.screen.text_shape.glyph_height = 8;
         },
         true},
        {"8-dot characters", [](Picture& p) { p.screen.text_shape.glyph_dots = 8; }, true},
        {"a band on line 360 of 350 text lines is in the retrace",
         [](Picture& p) {
             p.screen.text_shape.scan_lines = 350;
             p.dac.writes = {{360, 0, {63, 0, 0}}};
         },
         true},
        {"the raster band a line lower",
         [](Picture& p) {
             p.dac.writes = {{201, 0, {63, 0, 0}}, {217, 0, {0, 0, 0}}};
         },
         true},
        {"the band in another colour",
         [](Picture& p) {
             p.dac.writes[0].colour = {0, 63, 0};
         },
         true},
        {"the DAC at the frame's top",
         [](Picture& p) {
             p.dac.start[7] = {1, 2, 3};
         },
         true},
        {"the band gone", [](Picture& p) { p.dac.writes.clear(); }, true},
        {"a write in the vertical retrace",
         [](Picture& p) {
             p.dac.writes.push_back({420, 5, {9, 9, 9}});
         },
         false},
        {"the graphics framebuffer", [](Picture& p) { p.screen.pages[0][100] = 4; }, false},
        {"the blink phase with nothing blinking", [](Picture& p) { p.phase.blink_on = false; },
         false},
        {"the cursor phase with the cursor hidden", [](Picture& p) { p.phase.cursor_on = false; },
         false},
    };
    const auto shown = text_picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changed_after(*shown, c.edit), c.changed);
    }
}

TEST(FrameWatch, BlinkPhasesCountWhereSomethingBlinks) {
    const auto blink_off = [](Picture& p) { p.phase.blink_on = false; };
    const auto cursor_off = [](Picture& p) { p.phase.cursor_on = false; };
    auto blinking = text_picture();
    // Byte 1 is the first cell's attribute, and its bit 7 makes the cell blink while blink control
    // is on.
    blinking->screen.text[1] = 0x8F;
    // Phase, not Content: the screen and the DAC are equal and only the blink differs.
    EXPECT_EQ(change_after(*blinking, blink_off), FrameChange::Phase);
    blinking->screen.blink_enabled = false;  // bit 7 is a bright background now
    EXPECT_EQ(change_after(*blinking, blink_off), FrameChange::None);

    auto cursor = text_picture();
    cursor->screen.cursor_start = 13;
    cursor->screen.cursor_end = 14;
    EXPECT_EQ(change_after(*cursor, cursor_off), FrameChange::Phase);
    // The shape 13 to 14 is still a visible one; the position alone takes the cursor out of the
    // picture.
    cursor->screen.cursor_y = kRows;  // parked below the screen
    EXPECT_EQ(change_after(*cursor, cursor_off), FrameChange::None);
}

TEST(FrameWatch, WhatChangesTheGraphicsPicture) {
    struct Case {
        const char* name;
        std::function<void(Picture&)> edit;
        bool changed;
    };
    const Case cases[] = {
        {"a pixel of the page on show", [](Picture& p) { p.screen.pages[0][5000] = 9; }, true},
        {"the page on show", [](Picture& p) { p.screen.visual_page = 1; }, true},
        {"a pixel of the hidden page", [](Picture& p) { p.screen.pages[1][5000] = 9; }, false},
        {"the text buffer", [](Picture& p) { p.screen.text[0] = 'A'; }, false},
        {"a DAC write on line 300",
         [](Picture& p) {
             p.dac.writes = {{300, 1, {1, 1, 1}}};
         },
         true},
        {"a DAC write below line 350",
         [](Picture& p) {
             p.dac.writes = {{360, 1, {1, 1, 1}}};
         },
         false},
        {"the blink phases",
         [](Picture& p) {
             p.phase = {false, false};
         },
         false},
    };
    auto shown = text_picture();
    shown->screen.mode = kEgaMode;
    shown->dac.writes.clear();
    // A blinking attribute stays in the text buffer, so the blink case shows that graphics mode
    // ignores it, not merely that nothing blinks.
    shown->screen.text[1] = 0x8F;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changed_after(*shown, c.edit), c.changed);
    }
}

// A window waiting with the program sleeps until the next frame whose phase is seen to
// differ: the cursor's 8 frames, the blink's 16, never on a screen without either.
TEST(FrameWatch, TheNextPhaseChangeIsTheNextToggleThatCanBeSeen) {
    auto still = text_picture();
    EXPECT_EQ(next_phase_change(still->screen, 3), -1);

    auto cursor = text_picture();
    cursor->screen.cursor_start = 13;
    cursor->screen.cursor_end = 14;
    // The answer is strictly later than the frame asked about: frames 0 and 3 both give 8, but
    // frame 8 gives 16. Returning 8 again would leave a waiting window with no time to sleep.
    EXPECT_EQ(next_phase_change(cursor->screen, 0), kCursorBlinkFrames);
    EXPECT_EQ(next_phase_change(cursor->screen, 3), kCursorBlinkFrames);
    EXPECT_EQ(next_phase_change(cursor->screen, kCursorBlinkFrames), 2 * kCursorBlinkFrames);

    auto blinking = text_picture();
    blinking->screen.text[1] = 0x8F;
    EXPECT_EQ(next_phase_change(blinking->screen, 1), kBlinkFrames);
    // Frame 21 lies in the second blink phase, 16 to 31, so the next toggle is at 32.
    EXPECT_EQ(next_phase_change(blinking->screen, kBlinkFrames + 5), 2 * kBlinkFrames);
    blinking->screen.blink_enabled = false;
    EXPECT_EQ(next_phase_change(blinking->screen, 1), -1);

    // Both: every cursor toggle is a change, and the blink's fall on cursor toggles.
    cursor->screen.text[1] = 0x8F;
    for (int64_t frame = 0; frame < 4 * kBlinkFrames; ++frame) {
        SCOPED_TRACE(frame);
        const int64_t next = next_phase_change(cursor->screen, frame);
        // Rounds up to the next multiple of 8 after the frame: 13 / 8 + 1 is 2, which gives 16.
        EXPECT_EQ(next, (frame / kCursorBlinkFrames + 1) * kCursorBlinkFrames);
        // The frame just before the answer and the answer itself must look different, which ties
        // next_phase_change to phase_of_frame. For 16 these are frames 15 and 16.
        const Phase a = visible_phase(cursor->screen, phase_of_frame(next - 1));
        const Phase b = visible_phase(cursor->screen, phase_of_frame(next));
        EXPECT_TRUE(a.blink_on != b.blink_on || a.cursor_on != b.cursor_on);
    }

    auto graphics = text_picture();
    graphics->screen.mode = kEgaMode;
    graphics->screen.text[1] = 0x8F;
    EXPECT_EQ(next_phase_change(graphics->screen, 0), -1);
}

// A raster effect that moves repaints the lines whose colours differ, and only when nothing
// else of the picture changed.
TEST(FrameWatch, ChangedLinesAreTheLinesWhoseColoursMoved) {
    struct Case {
        const char* name;
        std::function<void(Picture&)> edit;
        std::vector<LineSpan> lines;
    };
    const Case cases[] = {
        {"the band one line down",
         [](Picture& p) {
             p.dac.writes = {{201, 0, {63, 0, 0}}, {217, 0, {0, 0, 0}}};
         },
         {{200, 201}, {216, 217}}},
        {"a colour no palette entry shows",
         [](Picture& p) {
             p.dac.writes.push_back({100, 200, {63, 63, 63}});
         },
         {}},
        {"the band's colour",
         [](Picture& p) {
             // The write at 216 still sets black, so the difference stops there.
             p.dac.writes[0].colour = {0, 63, 0};
         },
         {{200, 216}}},
        {"the band and a character",
         [](Picture& p) {
             p.dac.writes[0].colour = {0, 63, 0};
             // A changed character needs more than the band's lines, so no lines are offered.
             p.screen.text[0] = 'A';
         },
         {}},
        {"the band and the blink's phase",
         [](Picture& p) {
             p.dac.writes[0].colour = {0, 63, 0};
             p.phase.blink_on = false;
         },
         {}},
        {"writes out of line order",
         [](Picture& p) {
             // Lines are compared only for writes sorted by line; otherwise the list comes back
             // empty.
             p.dac.writes = {{216, 0, {0, 0, 0}}, {201, 0, {63, 0, 0}}};
         },
         {}},
    };
    auto shown = text_picture();
    // Without a blinking cell visible_phase would hide the phase edit, and that case would report
    // the band's lines.
    shown->screen.text[1] = 0x87;  // the first cell blinks
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameWatch watch;
        watch.take(shown->screen, shown->dac, visible_phase(shown->screen, shown->phase));
        auto next = std::make_unique<Picture>(*shown);
        c.edit(*next);
        EXPECT_EQ(
            watch.changed_lines(next->screen, next->dac, visible_phase(next->screen, next->phase)),
            c.lines);
    }
}

TEST(ScreenshotName, TheFirstFreeNumberAfterTheProgramsName) {
    std::set<std::string> taken;
    // Captures the set by reference, so names put into it later are seen by the same predicate.
    auto is_taken = [&](const std::string& n) { return taken.count(n) > 0; };
    EXPECT_EQ(screenshot_name("pcdemo", is_taken), "pcdemo-001.png");
    taken = {"pcdemo-001.png", "pcdemo-002.png"};
    EXPECT_EQ(screenshot_name("pcdemo", is_taken), "pcdemo-003.png");
    // Letters become lower case, and the space and the slash become underscores, so the name
    // cannot point into another directory. Numbering starts at 001 again because the taken names
    // belong to another program.
    EXPECT_EQ(screenshot_name("ART View/2", is_taken), "art_view_2-001.png");
    EXPECT_EQ(screenshot_name("", is_taken), "screen-001.png");
    // When every number is taken the search still ends, and the empty string tells the caller that
    // there is no free name.
    EXPECT_EQ(screenshot_name("pcdemo", [](const std::string&) { return true; }), "");
}

}  // namespace
}  // namespace pc
