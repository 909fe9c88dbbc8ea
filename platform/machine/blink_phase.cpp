/*
 * Works out which halves of the blink can be seen on a screen and when the picture next changes
 * because of them. Phases come from the frame number alone; visible_phase then forces the unseen
 * halves to "on", and next_phase_change searches forward using the same rule.
 */
#include "platform/machine/blink_phase.h"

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

}  // namespace

// Even-numbered periods are "on": frame 20 has blinking text off (20 / 16 = 1) and the cursor on
// (20 / 8 = 2).
Phase phase_of_frame(int64_t n) {
    return {(n / kBlinkFrames) % 2 == 0, (n / kCursorBlinkFrames) % 2 == 0};
}

Phase visible_phase(const Screen& screen, Phase phase) {
    if (screen.mode != kTextMode) return {};
    if (!anything_blinks(screen)) phase.blink_on = true;
    if (!cursor_shown(screen)) phase.cursor_on = true;
    return phase;
}

int64_t next_phase_change(const Screen& screen, int64_t frame) {
    // Probing with both halves off shows which matter: a half that comes back "on" cannot be seen.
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

}  // namespace pc
