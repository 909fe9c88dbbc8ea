// The terminal: the host of the real-time family that shows the PC's screen as coloured
// cells in the alternate screen (the machine's cursor drawn in them), graphics screens
// through libchafa, keys decoded from the terminal's escape sequences, sound on an audio
// device or as the terminal's bell.
// When the program ends, the terminal is put back and the last text screen's rows down to
// the cursor are printed, so they stay in view as on DOS.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/frontend/realtime/real_time_frontend.h"
#include "platform/frontend/terminal/bell.h"
#include "platform/frontend/terminal/capabilities.h"
#include "platform/frontend/terminal/cell_writer.h"
#include "platform/frontend/terminal/graphics_view.h"
#include "platform/frontend/terminal/key_decoder.h"
#include "platform/frontend/terminal/small_notice.h"
#include "platform/frontend/terminal/tty.h"
#include "platform/machine/machine_view.h"
#include "platform/present/last_screen.h"
#include "platform/present/render.h"
#include "platform/present/text_cells.h"

namespace pc {
namespace {

using namespace term;

constexpr char kBell[] = "\a";
// Frame output is held back by the terminal until it is complete, where it can.
constexpr char kBeginFrame[] = "\x1b[?2026h";
constexpr char kEndFrame[] = "\x1b[?2026l";
// kitty's keyboard protocol, level 1: Esc and Alt keys come as CSI u, no timeout needed.
constexpr char kKittyKeysOn[] = "\x1b[>1u";
constexpr char kKittyKeysOff[] = "\x1b[<u";
// The window title: kept on the title stack, set, and given back (xterm's controls).
constexpr char kPushTitle[] = "\x1b[22;0t";
constexpr char kPopTitle[] = "\x1b[23;0t";
constexpr char kSetTitle[] = "\x1b]2;";
constexpr char kEndTitle[] = "\x07";
constexpr int kStatusNoTerminal = 1;
// A graphics screen costs libchafa some milliseconds: at most 25 a second.
constexpr int64_t kGraphicsFrameNs = 40'000'000;

class TerminalFrontend final : public RealTimeFrontend {
   public:
    TerminalFrontend() : RealTimeFrontend({}) {}

   private:
    void open_host(MachineView& m) override {
        if (!tty_.enter()) {
            std::fprintf(stderr, "%s: the terminal's settings cannot be read\n",
                         m.program_name().c_str());
            m.exit(kStatusNoTerminal);
        }
        std::vector<InputEvent> early;
        const Capabilities caps = query_capabilities(tty_, decoder_, early);
        deliver(m, early);
        if (caps.kitty_keyboard) {
            tty_.write(kKittyKeysOn);
            tty_.add_restore(kKittyKeysOff);
        }
        const PixelPath path = caps.kitty_graphics ? PixelPath::Kitty
                               : caps.sixel        ? PixelPath::Sixel
                                                   : PixelPath::Blocks;
        graphics_ = std::make_unique<GraphicsView>(path, writer_.depth());
        resize();
        present(m);
    }

    // A frame at most once a beam frame (graphics less often); one held back is written
    // when its time comes. Without an audio device, a sound that starts rings the bell.
    void show(MachineView& m, int64_t) override {
        if (m.now() >= next_frame_)
            present(m);
        else
            deferred_ = true;
        if (!has_sound_device() && bell_.due(m.now())) tty_.write(kBell);
    }

    void sleep(MachineView&, int64_t ns) override { tty_.wait(ns); }

    // The terminal is put back, and the last text screen's rows stay in view.
    void close_host(MachineView& m, int) override {
        std::string out;
        if (graphics_) graphics_->erase(out);
        tty_.write(out);
        tty_.leave();
        std::string rows;
        m.look(Shot::Waiting, [&](const Picture& p) {
            rows = last_screen(p.screen, p.dac.start, writer_.depth());
        });
        tty_.write(rows);
    }

    void deliver(MachineView& m, const std::vector<InputEvent>& events) {
        for (const InputEvent& e : events) {
            if (e.kind == InputKind::Break)
                user_break(m);
            else if (e.kind == InputKind::Key)
                key(m, e.word);
        }
    }

    // A notice (a new pace) goes into the terminal's title, whose own title is kept on the
    // terminal's title stack and given back whatever way the program ends.
    void show_notice(MachineView& m, const std::string& notice) override {
        if (!title_pushed_) {
            tty_.write(kPushTitle);
            tty_.add_restore(kPopTitle);
        }
        title_pushed_ = true;
        tty_.write(std::string(kSetTitle) + m.program_name() + " - " + notice + kEndTitle);
    }

    // Ctrl+C and SIGINT are Ctrl+Break; the terminal is put back on the way out as always.
    void take_input(MachineView& m) override {
        decoder_.feed(tty_.read_available(), host_ns());
        deliver(m, decoder_.take(host_ns()));
        for (int n = tty_.take_interrupts(); n > 0; --n) user_break(m);
    }

    // When to look again without input: the next frame when one was held back, the next
    // blink or cursor phase, the end of an Esc's wait for the rest of its sequence. (A
    // sound that should ring the bell starts in program code, which pumps first.)
    int64_t next_wake(MachineView& m, bool) override {
        const int64_t now = m.now();
        int64_t wake = now + kCursorBlinkFrames * kFrameNs;
        if (deferred_) wake = std::min(wake, next_frame_);
        if (const int64_t d = decoder_.deadline(); d >= 0)
            wake = std::min(wake, now + (d - host_ns()));
        return std::max(wake, now);
    }

    void resize() {
        size_ = tty_.size();
        writer_.reset(size_.cols, size_.rows);
        notice_shown_ = false;
        graphics_shown_ = false;
    }

    bool too_small(int rows) const { return size_.cols < kColumns || size_.rows < rows; }

    void present(MachineView& m) {
        deferred_ = false;
        if (tty_.take_resized()) resize();
        // A text mode of other rows (50 with the 8x8 font) is laid out afresh.
        bool text = true;
        int rows = kRows;
        m.look(Shot::LastFrame, [&](const Picture& p) {
            text = p.screen.mode == kTextMode;
            if (text) rows = p.screen.text_shape.rows;
        });
        if (rows != shown_rows_) {
            shown_rows_ = rows;
            resize();
        }
        std::string out;
        if (too_small(rows)) {
            if (!notice_shown_) out = small_notice(size_.cols, size_.rows, kColumns, rows);
            notice_shown_ = true;
        } else {
            const int left = (size_.cols - kColumns) / 2, top = (size_.rows - rows) / 2;
            m.look(Shot::LastFrame, [&](const Picture& p) {
                text = p.screen.mode == kTextMode;
                if (text)
                    present_text(p, left, top, out);
                else
                    present_graphics(p, top, out);
            });
        }
        next_frame_ = m.now() + (text ? kFrameNs : kGraphicsFrameNs);
        if (out.empty()) return;
        tty_.write(kBeginFrame + out + kEndFrame);
    }

    void present_text(const Picture& p, int left, int top, std::string& out) {
        if (graphics_shown_) {
            // Back from graphics: nothing of the picture stays.
            graphics_->erase(out);
            writer_.reset(size_.cols, size_.rows);
            graphics_shown_ = false;
        }
        writer_.update(text_cells(p.screen, p.dac, p.phase()), left, top, out);
    }

    void present_graphics(const Picture& p, int top, std::string& out) {
        const int left = (size_.cols - kColumns) / 2;
        Frame frame = render(p.screen, p.dac, p.phase());
        if (graphics_shown_ && frame.pixels == shown_frame_.pixels) return;
        if (!graphics_shown_) {
            out += "\x1b[0m\x1b[2J";
            writer_.reset(size_.cols, size_.rows);
        }
        const int cell_width = size_.pixel_width / std::max(size_.cols, 1);
        const int cell_height = size_.pixel_height / std::max(size_.rows, 1);
        // An image that reaches the terminal's bottom line would scroll it: keep it a row
        // shorter there.
        const bool image = graphics_->path() != PixelPath::Blocks;
        const int rows = image && top + kRows >= size_.rows ? kRows - 1 : kRows;
        graphics_->draw(frame, left, top, kColumns, rows, cell_width, cell_height, out);
        shown_frame_ = std::move(frame);
        graphics_shown_ = true;
    }

    Tty tty_;
    KeyDecoder decoder_{family_from_environment()};
    CellWriter writer_{depth_from_environment()};
    std::unique_ptr<GraphicsView> graphics_;
    Bell bell_;
    TermSize size_;
    int64_t next_frame_ = 0;  // machine time the next frame may be written
    bool deferred_ = false;   // a frame was held back by the frame rate
    bool notice_shown_ = false;
    bool title_pushed_ = false;
    bool graphics_shown_ = false;
    int shown_rows_ = kRows;  // the rows of the screen laid out
    Frame shown_frame_;
};

}  // namespace

std::unique_ptr<Frontend> make_terminal_frontend() {
    if (!Tty::available()) return nullptr;
    return std::make_unique<TerminalFrontend>();
}

}  // namespace pc
