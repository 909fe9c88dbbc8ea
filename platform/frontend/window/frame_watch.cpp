#include "platform/frontend/window/frame_watch.h"

#include <algorithm>

#include "platform/present/render.h"

namespace pc {
namespace {

bool same_text_screen(const Screen& a, const Screen& b) {
    return a.text == b.text && a.text_shape == b.text_shape && a.blink_enabled == b.blink_enabled &&
           a.font == b.font && a.characters_512 == b.characters_512 && a.cursor_x == b.cursor_x &&
           a.cursor_y == b.cursor_y && a.cursor_start == b.cursor_start &&
           a.cursor_end == b.cursor_end && a.palette == b.palette;
}

// Only the page on show is compared, so drawing into a hidden page causes no redraw until it is
// flipped to.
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

// The 16 colours of a palette as the DAC shows them, line by line down a frame.
class LineColours {
   public:
    LineColours(const FrameDac& frame, const std::array<uint8_t, 16>& palette)
        : frame_(frame), palette_(palette), dac_(frame.start) {}
    // The colours of `line`; lines are asked for top to bottom.
    std::array<Rgb6, 16> at(int line) {
        for (; next_ < frame_.writes.size() && frame_.writes[next_].line <= line; ++next_)
            dac_[frame_.writes[next_].index] = frame_.writes[next_].colour;
        std::array<Rgb6, 16> colours;
        for (size_t c = 0; c < colours.size(); ++c) colours[c] = dac_[palette_[c]];
        return colours;
    }

   private:
    const FrameDac& frame_;
    const std::array<uint8_t, 16>& palette_;
    Dac dac_;
    size_t next_ = 0;
};

bool in_line_order(const FrameDac& dac) {
    return std::is_sorted(dac.writes.begin(), dac.writes.end(),
                          [](const DacWrite& a, const DacWrite& b) { return a.line < b.line; });
}

}  // namespace

std::vector<LineSpan> FrameWatch::changed_lines(const Screen& screen, const FrameDac& dac,
                                                Phase phase) const {
    if (!taken_ || screen.mode != screen_.mode || phase.blink_on != phase_.blink_on ||
        phase.cursor_on != phase_.cursor_on)
        return {};
    const bool text = screen.mode == kTextMode;
    if (text ? !same_text_screen(screen, screen_) : !same_graphics_screen(screen, screen_))
        return {};
    // A log of writes out of line order is shown line by line all the same; it is drawn
    // whole.
    if (!in_line_order(dac) || !in_line_order(dac_)) return {};
    const int lines = text ? screen.text_shape.scan_lines : kGraphicsHeight;
    LineColours before(dac_, screen_.palette), after(dac, screen.palette);
    std::vector<LineSpan> spans;
    for (int y = 0; y < lines; ++y) {
        if (before.at(y) == after.at(y)) continue;
        if (!spans.empty() && spans.back().last == y)
            spans.back().last = y + 1;
        else
            spans.push_back({y, y + 1});
    }
    return spans;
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
