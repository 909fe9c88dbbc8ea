// The window: the host of the real-time family that shows the machine's frames in an SDL
// window and takes its keyboard from the window's key events. Everything runs on the
// program's thread inside the machine's waits and polls; waiting sleeps on the window's
// events.
#include <SDL2/SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/frontend/realtime/real_time_frontend.h"
#include "platform/frontend/window/display_loss.h"
#include "platform/frontend/window/frame_scaler.h"
#include "platform/frontend/window/frame_watch.h"
#include "platform/frontend/window/screenshot_name.h"
#include "platform/frontend/window/window_keys.h"
#include "platform/machine/blink_phase.h"
#include "platform/machine/machine_view.h"
#include "platform/present/colour_map.h"
#include "platform/present/last_screen.h"
#include "platform/present/render.h"

namespace pc {
namespace {

constexpr int64_t kNsPerMs = 1'000'000;
constexpr int64_t kTitleNoticeNs = 3'000 * kNsPerMs;  // "saved ..." stays in the title
constexpr int64_t kPresentRoomNs = 4 * kNsPerMs;      // more than a present takes
constexpr int64_t kOverdueNs = 2 * kFrameNs;          // a present put off this long is made
constexpr unsigned long kTimerSlackNs = 1'000;
constexpr int64_t kWakeLatencyNs = 30'000;
constexpr int64_t kEventPollNs = 2 * kNsPerMs;
// A desktop whose size SDL cannot tell is taken for the smallest common one.
constexpr int kUnknownDesktopW = 1024, kUnknownDesktopH = 768;

// SIGINT (Ctrl+C in the terminal the program was started from) is Ctrl+Break as well.
// Counted, as a second one while the first is pending means more than the first.
std::atomic<int> interrupts{0};
static_assert(std::atomic<int>::is_always_lock_free, "counted in a signal handler");
void on_interrupt(int) {
    ++interrupts;
}

class WindowFrontend final : public RealTimeFrontend {
   public:
    explicit WindowFrontend(SDL_Window* window)
        : RealTimeFrontend({kWakeLatencyNs, kPresentRoomNs}), window_(window) {}
    ~WindowFrontend() override { shut(); }

   private:
    void open_host(MachineView& m) override {
        title_ = m.program_name();
        SDL_SetWindowTitle(window_, title_.c_str());
        SDL_StopTextInput();
        // Sleeps end within microseconds rather than the host's default 50: a retrace wait
        // that returns late starts the program's frame some scan lines down.
        prctl(PR_SET_TIMERSLACK, kTimerSlackNs);
        SDL_ShowWindow(window_);
        struct sigaction on_int {};
        on_int.sa_handler = on_interrupt;
        sigemptyset(&on_int.sa_mask);
        sigaction(SIGINT, &on_int, &old_sigint_);
        sigint_taken_ = true;
        watch_x_display(window_, title_);
        next_check_ = m.now();
    }

    void no_sound_device(MachineView&) override {
        std::fprintf(stderr, "%s: no audio device: running without sound\n", title_.c_str());
    }

    // The host wakes a sleeper some microseconds after the time asked for (kWakeLatencyNs):
    // a retrace wait then returns within the same scan line. While the program waits for
    // a key, once the window shows what it drew before, only the blink phases, a handler
    // of the program's own in the timer vector, and the window's events can change what
    // the window shows: the picture is checked when one of them is due, not every frame.
    int64_t next_wake(MachineView& m, bool key_wait) override {
        if (key_wait) next_check_ = std::max(next_check_, next_change_while_waiting(m));
        return title_until_ ? std::min(next_check_, title_until_) : next_check_;
    }

    // The program runs again and draws what the key brings: checked every frame.
    void key_wait_over(MachineView& m) override {
        next_check_ = std::min(next_check_, (m.now() / kFrameNs + 1) * kFrameNs);
    }

    // The window closes at once; a person who started the program from a terminal finds
    // its last text screen there, as the terminal frontend leaves it.
    void close_host(MachineView& m, int) override {
        shut();
        if (isatty(STDOUT_FILENO)) {
            std::string rows;
            m.look(Shot::Waiting, [&](const Picture& p) {
                rows = last_screen(p.screen, p.dac.start, depth_from_environment());
            });
            std::fputs(rows.c_str(), stdout);
            std::fflush(stdout);
        }
    }

    // Reading the window's events costs a round of system calls; a program polling in a
    // tight loop has them read at most every couple of milliseconds.
    void take_input(MachineView& m) override {
        // The window was destroyed from outside and the program has had its Ctrl+Break:
        // no one can close the window a second time, so this is the second close.
        if (gone_) m.exit(kStatusBreak);
        const int64_t now = m.now();
        if (now < events_due_) return;
        events_due_ = now + kEventPollNs;
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(m, event);
        if (x_window_lost()) window_gone(m);
        for (int n = interrupts.exchange(0); n > 0; --n) user_break(m);
    }

    // A window destroyed from outside is closed: Ctrl+Break for the program, and nothing
    // is drawn into it again.
    void window_gone(MachineView& m) {
        if (gone_) return;
        gone_ = true;
        m.request_break();
    }

    // When the picture of a program that waits for a key may next change: the next frame
    // while the window does not show the picture yet (the program drew since the last
    // check, which came at the start of this frame or before) or the DAC has not yet been
    // steady for a whole frame (the last frame's raster writes are still on show); else
    // the start of the frame whose blink phase differs, and the frame after the next timer
    // interrupt when a handler of the program's runs on it.
    int64_t next_change_while_waiting(MachineView& m) {
        if (redraw_all_) return 0;
        bool differs = false;
        m.look(Shot::LastFrame, [&](const Picture& p) {
            const Phase phase = visible_phase(p.screen, p.phase());
            differs = shown_.watch->change(p.screen, p.dac, phase) != FrameChange::None;
        });
        return differs ? m.next_frame() : m.next_picture_change();
    }

    // Sleeps up to `ns` or until a window event arrives, and handles that event. SDL waits
    // in whole milliseconds of its own tick count and may overshoot by one; the last of
    // the wait is slept plainly, to the microsecond.
    void sleep(MachineView& m, int64_t ns) override {
        if (ns <= 0) return;
        const int64_t ms = ns / kNsPerMs - 1;
        if (ms >= 1) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)))
                handle(m, event);
            else
                events_due_ = m.now() + kEventPollNs;  // SDL has just read them: none
            return;
        }
        std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
    }

    void handle(MachineView& m, const SDL_Event& event) {
        switch (event.type) {
            case SDL_KEYDOWN:
                window_key(m, translate_key(event.key.keysym.sym, event.key.keysym.mod,
                                            event.key.repeat != 0));
                break;
            case SDL_QUIT:
                close_requested(m);
                break;
            case SDL_SYSWMEVENT:
                if (destroys_x_window(event)) window_gone(m);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESTORED:
                        redraw_all_ = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }

    void window_key(MachineView& m, WindowKey k) {
        switch (k.action) {
            case WindowKeyAction::Word:
                key(m, k.word);
                break;
            case WindowKeyAction::Break:
                user_break(m);
                break;
            case WindowKeyAction::FullScreen: {
                const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                redraw_all_ = true;
                break;
            }
            case WindowKeyAction::Screenshot:
                screenshot(m);
                break;
            case WindowKeyAction::None:
                break;
        }
    }

    // Once a beam frame: present the picture if it changed; put the title back after a
    // screenshot notice; draw again what the window lost. Presenting takes a few
    // milliseconds of the program's thread, and a program that sleeps until `wake` (the end
    // of a retrace, say) must get the processor back on time: the work is put off while
    // there is no room for it before then, unless it is long overdue.
    void show(MachineView& m, int64_t wake) override {
        const int64_t now = m.now();
        if (title_until_ && now >= title_until_) {
            title_until_ = 0;
            SDL_SetWindowTitle(window_, title_.c_str());
        }
        if (now < next_check_ || (now + kPresentRoomNs > wake && now < next_check_ + kOverdueNs))
            return;
        next_check_ = (now / kFrameNs + 1) * kFrameNs;
        std::vector<LineSpan> lines;
        if (take_changed_picture(m, &lines)) {
            const size_t phase = phase_index(shown_.watch->phase());
            Frame& cached = shown_.frames[phase];
            if (!lines.empty() && shown_.made[phase]) {
                // Only the colours of some lines moved: those lines are made again.
                for (LineSpan span : lines)
                    render_lines(shown_.watch->screen(), shown_.watch->dac(), shown_.watch->phase(),
                                 span, &cached);
                present(cached, &lines);
                return;
            }
            if (!shown_.made[phase])
                render(shown_.watch->screen(), shown_.watch->dac(), shown_.watch->phase(), &cached);
            shown_.made[phase] = true;
            present(cached);
        } else if (redraw_all_) {
            present(on_show_);
        }
    }

    static size_t phase_index(Phase p) { return (p.blink_on ? 2 : 0) + (p.cursor_on ? 1 : 0); }

    // True when the picture changed. A picture that changes back to the one before (a
    // raster effect that slipped a scan line for a frame) finds its frames still made. One
    // that differs only in the colours of some lines (a raster effect that moved) gives
    // those `lines`, and its frames in the other phases are made again when needed.
    bool take_changed_picture(MachineView& m, std::vector<LineSpan>* lines) {
        bool changed = true;
        m.look(Shot::LastFrame, [&](const Picture& p) {
            const Phase phase = visible_phase(p.screen, p.phase());
            switch (shown_.watch->change(p.screen, p.dac, phase)) {
                case FrameChange::None:
                    changed = false;
                    return;
                case FrameChange::Phase:
                    shown_.watch->take_phase(phase);
                    return;
                case FrameChange::Content:
                    *lines = shown_.watch->changed_lines(p.screen, p.dac, phase);
                    if (!lines->empty()) {
                        shown_.watch->take_dac(p.dac);
                        const bool made = shown_.made[phase_index(phase)];
                        shown_.made = {};
                        shown_.made[phase_index(phase)] = made;
                        return;
                    }
                    std::swap(shown_, before_);
                    if (shown_.watch->change(p.screen, p.dac, phase) == FrameChange::Content)
                        shown_.made = {};
                    break;
            }
            shown_.watch->take(p.screen, p.dac, phase);
        });
        return changed;
    }

    // Draws `next` into the window: the rows that differ from the frame it shows (or the
    // rows `changed` when the caller knows them), or all of it after a resize or an expose. A
    // window whose pixels are in our own format (as X11's are) is drawn into straight; for any
    // other, we draw into a buffer in our format, and SDL copies the rows drawn into the window's.
    void present(const Frame& next, const std::vector<LineSpan>* changed = nullptr) {
        if (gone_) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface || next.pixels.empty()) return;
        const int w = surface->w, h = surface->h;
        bool all = std::exchange(redraw_all_, false) || &next == &on_show_;
        SDL_Surface* target = surface;
        if (surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(surface)) {
            if (!buffer_ || buffer_->w != w || buffer_->h != h) {
                if (buffer_) SDL_FreeSurface(buffer_);
                buffer_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
                if (!buffer_) return;
                all = true;
            }
            target = buffer_;
        }
        // A new surface (the window was resized or shown again) holds nothing of ours.
        all = std::exchange(drawn_on_, surface) != surface || all;
        all = scaler_.fit(next.width, next.height, w, h) || all;
        auto* pixels = static_cast<uint32_t*>(target->pixels);
        const int pitch = target->pitch / static_cast<int>(sizeof(uint32_t));
        std::vector<SDL_Rect> rects;
        if (all) {
            SDL_FillRect(target, nullptr, 0);
            scaler_.draw(next, {0, next.height}, pixels, pitch);
            rects.push_back({0, 0, w, h});
            if (&next != &on_show_) on_show_ = next;
        } else {
            const WindowRect& box = scaler_.box();
            for (const RowSpan& span : changed ? *changed : changed_rows(on_show_, next)) {
                const RowSpan rows = scaler_.draw(next, span, pixels, pitch);
                if (rows.last > rows.first)
                    rects.push_back({box.x, rows.first, box.w, rows.last - rows.first});
                copy_rows(next, span, &on_show_);
            }
        }
        if (target != surface) {
            for (SDL_Rect r : rects) {
                SDL_Rect to = r;
                SDL_BlitSurface(buffer_, &r, surface, &to);
            }
        }
        if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }

    // The frame on show, at the machine's own resolution, into the current directory.
    void screenshot(MachineView& m) {
        if (on_show_.pixels.empty()) return;
        std::error_code error;
        const std::string name = screenshot_name(m.program_name(), [&](const std::string& n) {
            return std::filesystem::exists(n, error);
        });
        show_notice(
            m, !name.empty() && write_png(name, on_show_) ? "saved " + name : "screenshot failed");
    }

    // A notice in the title for a few seconds: a screenshot's name, a new pace.
    void show_notice(MachineView& m, const std::string& notice) override {
        SDL_SetWindowTitle(window_, (title_ + " - " + notice).c_str());
        title_until_ = m.now() + kTitleNoticeNs;
    }

    void shut() {
        if (sigint_taken_) sigaction(SIGINT, &old_sigint_, nullptr);
        sigint_taken_ = false;
        if (buffer_) SDL_FreeSurface(buffer_);
        buffer_ = nullptr;
        // A window destroyed from outside is left as it is, the process is ending: SDL's
        // teardown puts Xlib's own error handler back before it closes its connections,
        // and the errors that the lost window left pending would then be printed and end
        // the process with status 1.
        if (window_ && !gone_) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        window_ = nullptr;
    }

    SDL_Window* window_ = nullptr;
    SDL_Surface* buffer_ = nullptr;    // the window's pixels as we draw them, in our format
    SDL_Surface* drawn_on_ = nullptr;  // the window's surface that was drawn last
    FrameScaler scaler_;
    // A picture: the machine state it shows and its frame in each blink phase, made as
    // needed.
    struct Watched {
        std::unique_ptr<FrameWatch> watch = std::make_unique<FrameWatch>();
        std::array<Frame, 4> frames;
        std::array<bool, 4> made{};  // frames[i] shows the picture (else it is a buffer)
    };
    Watched shown_, before_;  // the picture on show and the one it replaced
    Frame on_show_;           // the frame on show
    std::string title_;
    int64_t next_check_ = 0;
    int64_t title_until_ = 0;  // 0: the title shows no notice
    bool gone_ = false;        // the window was destroyed from outside
    int64_t events_due_ = 0;
    bool redraw_all_ = true;
    struct sigaction old_sigint_ {};
    bool sigint_taken_ = false;
};

}  // namespace

std::unique_ptr<Frontend> make_window_frontend() {
    // SDL would turn SIGINT and SIGTERM into a close of the window; the frontend takes
    // SIGINT itself and leaves SIGTERM as it is.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    // Without a display SDL falls back to drivers that show nothing: no window then.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Under X11 the window's pixels go straight to the server through shared memory: an
    // OpenGL context would cost more for the few rows a frame changes. Other drivers have
    // no such path and take SDL's own.
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Rect desktop{};
    const WindowRect size = SDL_GetDisplayUsableBounds(0, &desktop) == 0
                                ? initial_window_size(desktop.w, desktop.h)
                                : initial_window_size(kUnknownDesktopW, kUnknownDesktopH);
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.w, size.h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<WindowFrontend>(window);
}

}  // namespace pc
