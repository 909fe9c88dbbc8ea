#include "platform/frontend/window/frame_watch.h"

#include <algorithm>

namespace pc {
namespace {

constexpr uint8_t kBlinkBit = 0x80;

bool anything_blinks(const Screen& s) {
    if (!s.blink_enabled) return false;
    const int bytes = s.text_shape.rows * kColumns * 2;
    for (int i = 1; i < bytes; i += 2)
        if (s.text[i] & kBlinkBit) return true;
    return false;
}

bool cursor_shown(const Screen& s) {
    return s.cursor_visible() && s.cursor_x >= 0 && s.cursor_x < kColumns && s.cursor_y >= 0 &&
           s.cursor_y < s.text_shape.rows;
}

bool same_text_screen(const Screen& a, const Screen& b) {
    return a.text == b.text && a.text_shape == b.text_shape &&
           a.blink_enabled == b.blink_enabled && a.font == b.font &&
           a.characters_512 == b.characters_512 &&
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

Phase visible_phase(const Screen& screen, Phase phase) {
    if (screen.mode != kTextMode) return {};
    if (!anything_blinks(screen)) phase.blink_on = true;
    if (!cursor_shown(screen)) phase.cursor_on = true;
    return phase;
}

int64_t next_phase_change(const Screen& screen, int64_t frame) {
    const Phase seen = visible_phase(screen, {false, false});
    if (seen.blink_on && seen.cursor_on) return -1;
    // A half that cannot be seen stays "on", as visible_phase sets it.
    auto look = [seen](int64_t n) {
        Phase p = phase_of_frame(n);
        p.blink_on = p.blink_on || seen.blink_on;
        p.cursor_on = p.cursor_on || seen.cursor_on;
        return p;
    };
    const Phase now = look(frame);
    // Every phase repeats within a blink period, the longer of the two.
    for (int64_t n = frame + 1; n <= frame + 2 * kBlinkFrames; ++n) {
        const Phase p = look(n);
        if (p.blink_on != now.blink_on || p.cursor_on != now.cursor_on) return n;
    }
    return -1;
}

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

void FrameWatch::take(const Screen& screen, const FrameDac& dac, Phase phase) {
    taken_ = true;
    screen_ = screen;
    dac_ = dac;
    phase_ = phase;
}

}  // namespace pc
