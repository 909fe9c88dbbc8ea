#include "platform/frontend/window/frame_watch.h"

#include <algorithm>

#include "platform/present/render.h"

namespace pc {
namespace {

bool same_text_screen(const Screen& a, const Screen& b) {
    return a.text == b.text && a.text_shape == b.text_shape &&
           a.blink_enabled == b.blink_enabled && a.font == b.font &&
           a.cursor_x == b.cursor_x && a.cursor_y == b.cursor_y &&
           a.cursor_start == b.cursor_start && a.cursor_end == b.cursor_end &&
           a.palette == b.palette;
}

bool same_graphics_screen(const Screen& a, const Screen& b) {
    return a.visual_page == b.visual_page && a.palette == b.palette &&
           a.pages[a.visual_page] == b.pages[b.visual_page];
}

// Writes made below the last shown line land in the retrace and are not seen this frame.
bool same_shown_dac(const FrameDac& a, const FrameDac& b, int shown_lines) {
    if (a.start != b.start) return false;
    auto shown = [shown_lines](const DacWrite& w) { return w.line < shown_lines; };
    auto ai = a.writes.begin(), bi = b.writes.begin();
    for (;;) {
        ai = std::find_if(ai, a.writes.end(), shown);
        bi = std::find_if(bi, b.writes.end(), shown);
        if (ai == a.writes.end() || bi == b.writes.end())
            return ai == a.writes.end() && bi == b.writes.end();
        if (ai->line != bi->line || ai->index != bi->index || ai->colour != bi->colour)
            return false;
        ++ai;
        ++bi;
    }
}

}  // namespace

FrameChange FrameWatch::change(const Screen& screen, const FrameDac& dac, Phase phase) const {
    if (!taken_ || screen.mode != screen_.mode) return FrameChange::Content;
    const bool text = screen.mode == kTextMode;
    if (text ? !same_text_screen(screen, screen_) : !same_graphics_screen(screen, screen_))
        return FrameChange::Content;
    const int lines = text ? screen.text_shape.scan_lines : kGraphicsHeight;
    if (!same_shown_dac(dac, dac_, lines)) return FrameChange::Content;
    const bool same_phase =
        phase.blink_on == phase_.blink_on && phase.cursor_on == phase_.cursor_on;
    return same_phase ? FrameChange::None : FrameChange::Phase;
}

// What the picture shows of the screen is kept, and no more: a text screen's pages are
// not shown, nor is a graphics screen's text or its other page.
void FrameWatch::take(const Screen& screen, const FrameDac& dac, Phase phase) {
    taken_ = true;
    screen_.mode = screen.mode;
    screen_.palette = screen.palette;
    if (screen.mode == kTextMode) {
        screen_.text = screen.text;
        screen_.text_shape = screen.text_shape;
        screen_.blink_enabled = screen.blink_enabled;
        screen_.font = screen.font;
        screen_.cursor_x = screen.cursor_x;
        screen_.cursor_y = screen.cursor_y;
        screen_.cursor_start = screen.cursor_start;
        screen_.cursor_end = screen.cursor_end;
    } else {
        screen_.visual_page = screen.visual_page;
        screen_.pages[screen_.visual_page] = screen.pages[screen_.visual_page];
    }
    dac_ = dac;
    phase_ = phase;
}

}  // namespace pc
