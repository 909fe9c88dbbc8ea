#include "platform/machine/machine.h"

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/frontend/frontend.h"
#include "platform/machine/fonts.h"
#include "platform/machine/keymap.h"
#include "platform/machine/temp_file.h"

namespace pc {
namespace {

constexpr int64_t kPollIdleNs = 1'000'000;  // what a fruitless poll gives up: 1 ms
constexpr size_t kMaxWritesPerFrame = 1 << 16;
constexpr uint8_t kStatusRetrace = 0x08;
constexpr uint8_t kStatusBlanking = 0x01;
constexpr int kMostLateTicks = 8;  // after a stall, late timer ticks are dropped, not rushed

}  // namespace

Machine& machine() {
    static Machine the_machine;
    return the_machine;
}

Machine::Machine() : clock_(std::make_unique<VirtualClock>()) {
    reset_mode(kTextMode);
    timer.vectors[kTimerVector] = bios_timer_handler;
    timer.next_tick = timer.period_ns();
}

Machine::~Machine() {
    stop_timer_thread();
}

void Machine::start(const std::string& program_name, std::unique_ptr<Frontend> frontend,
                    const Settings& settings) {
    // A write past the file-size limit (ulimit -f) then fails as a full disk does, which the
    // programs report, instead of killing the program with its temporary files left behind.
    signal(SIGXFSZ, SIG_IGN);
    // A signal that ends the program takes its temporary files with it.
    remove_temp_files_when_ending();
    program_name_ = program_name;
    settings_ = settings;
    output_pace = settings.output_pace;
    frontend_ = std::move(frontend);
    clock_ = frontend_->make_clock();
    frame_origin_ = clock_->now();
    frame_ = 0;
    beam_line_ = 0;
    current_ = FrameDac{dac, {}};
    last_ = current_;
    {
        std::lock_guard<std::recursive_mutex> hold(lock);
        timer.next_tick = now() + timer.period_ns();
    }
    frontend_->open(view_);
    if (real_time()) timer_thread_ = std::thread([this] { run_timer_thread(); });
}

void Machine::exit(int status) {
    stop_timer_thread();
    if (frontend_) {
        std::unique_ptr<Frontend> closing = std::move(frontend_);
        closing->close(view_, status);
    }
    std::fflush(stdout);
    std::exit(status);
}

// --- time ---

void Machine::sleep_until(int64_t until) {
    pass_time_until(until);
    catch_up_beam();
}

void Machine::pass_time_until(int64_t until) {
    if (!real_time()) advance_virtual_clock(until);
    if (frontend_)
        frontend_->idle_until(view_, until);
    else
        clock_->advance_to(until);
}

void Machine::delay_ms(unsigned ms) {
    sleep_until(now() + static_cast<int64_t>(ms) * 1'000'000);
}

void Machine::attend_frontend() {
    // Frontends are called from the program's thread only, never from an interrupt
    // handler's on the timer thread.
    if (!frontend_ || !real_time() || timer_thread_.get_id() == std::this_thread::get_id()) return;
    const int64_t t = now();
    if (t < next_attend_) return;
    next_attend_ = t + kAttendNs;
    frontend_->pump(view_);
}

void Machine::idle_poll() {
    sleep_until(now() + kPollIdleNs);
}

// --- the timer interrupt ---

void Machine::fire_timer() {
    timer.next_tick += timer.period_ns();
    // The controller takes no new IRQ 0 before the last one's end of interrupt.
    if (timer.in_service) return;
    timer.in_service = true;
    if (InterruptHandler handler = timer.vectors[kTimerVector]) handler();
}

void Machine::timer_divisor_changed() {
    timer.next_tick = now() + timer.period_ns();
}

void Machine::advance_virtual_clock(int64_t until) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    // With interrupts disabled the ticks wait for them to be enabled again.
    while (timer.next_tick <= until && !interrupts_disabled_here()) {
        clock_->advance_to(timer.next_tick);
        fire_timer();
    }
    clock_->advance_to(until);
}

void Machine::take_overdue_ticks() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    const int64_t t = now();
    if (t - timer.next_tick > kMostLateTicks * timer.period_ns()) timer.next_tick = t;
    while (timer.next_tick <= t) fire_timer();
}

void Machine::run_timer_thread() {
    for (;;) {
        int64_t next;
        {
            std::lock_guard<std::recursive_mutex> hold(lock);
            next = timer.next_tick;
        }
        {
            std::unique_lock<std::mutex> sleep(timer_sleep_);
            const auto wait = std::chrono::nanoseconds(std::max<int64_t>(0, next - now()));
            if (timer_wake_.wait_for(sleep, wait, [this] { return timer_stop_; })) return;
        }
        take_overdue_ticks();
    }
}

void Machine::stop_timer_thread() {
    if (!timer_thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> sleep(timer_sleep_);
        timer_stop_ = true;
    }
    timer_wake_.notify_all();
    // A handler that ends the program runs on the timer thread itself.
    if (timer_thread_.get_id() == std::this_thread::get_id())
        timer_thread_.detach();
    else
        timer_thread_.join();
}

// --- paced output ---

void Machine::pace_character() {
    constexpr int64_t kSlack = 10'000'000;  // sleep in slices of 10 ms, not per character
    const unsigned pace = output_pace.load();
    if (pace == 0) return;
    const int64_t t = now();
    next_character_ = std::max(next_character_, t) + 1'000'000'000 / static_cast<int64_t>(pace);
    if (next_character_ - t > kSlack) sleep_until(next_character_ - kSlack);
}

// --- the beam ---

int64_t Machine::time_of(int64_t frame, int line) const {
    return frame_origin_ + frame * kFrameNs + static_cast<int64_t>(line) * kLineNs;
}

void Machine::advance_beam(int64_t to_frame, int to_line) {
    if (to_frame < frame_ || (to_frame == frame_ && to_line <= beam_line_)) return;
    if (to_frame > frame_) {
        // The frame in progress is complete; frames the beam ran through without any
        // change in between are steady ones.
        if (to_frame == frame_ + 1)
            last_ = std::move(current_);
        else
            last_ = FrameDac{dac, {}};
        current_ = FrameDac{dac, {}};
        frame_ = to_frame;
    }
    beam_line_ = to_line;
}

void Machine::catch_up_beam() {
    const int64_t elapsed = now() - frame_origin_;
    const int64_t frame = elapsed / kFrameNs;
    const int line = static_cast<int>((elapsed % kFrameNs) / kLineNs);
    advance_beam(frame, line < kFrameLines ? line : kFrameLines - 1);
}

void Machine::wait_retrace_start() {
    catch_up_beam();
    const int start = shown_lines();
    const int64_t frame = beam_line_ < start ? frame_ : frame_ + 1;
    // The beam is where the program waited for it, however late the host woke us.
    pass_time_until(time_of(frame, start));
    advance_beam(frame, start);
}

void Machine::wait_retrace_end() {
    catch_up_beam();
    const int64_t frame = frame_ + 1;
    pass_time_until(time_of(frame, 0));
    advance_beam(frame, 0);
}

void Machine::wait_hblank() {
    int64_t frame = frame_;
    int line = beam_line_ + 1;
    if (line >= kFrameLines) {
        line = 0;
        ++frame;
    }
    // The beam moves on from where the program last synchronised with it, never from the
    // host clock: a scan line is far shorter than the host's scheduling, so in real time
    // the counter runs ahead of the clock here without sleeping, and a raster effect
    // lands on exactly the lines the program counted.
    if (!real_time()) advance_virtual_clock(time_of(frame, line));
    advance_beam(frame, line);
}

uint8_t Machine::input_status() {
    catch_up_beam();
    auto status = [this] {
        const bool retrace = in_vertical_retrace();
        return static_cast<uint8_t>((retrace ? kStatusRetrace | kStatusBlanking : 0));
    };
    uint8_t value = status();
    if (value == last_status_) {
        // Nothing new: give up the processor until the retrace bit next changes.
        const int64_t frame = in_vertical_retrace() ? frame_ + 1 : frame_;
        const int line = in_vertical_retrace() ? 0 : shown_lines();
        pass_time_until(time_of(frame, line));
        advance_beam(frame, line);
        value = status();
    }
    last_status_ = value;
    return value;
}

void Machine::set_dac(int index, Rgb6 colour) {
    dac[static_cast<size_t>(index)] = colour;
    if (current_.writes.size() >= kMaxWritesPerFrame) {
        // A program writing the DAC without ever letting the beam move: keep the picture
        // steady rather than grow without bound.
        current_ = FrameDac{dac, {}};
        return;
    }
    current_.writes.push_back({beam_line_, static_cast<uint8_t>(index), colour});
}

FrameDac Machine::snapshot_frame(bool waiting) const {
    if (waiting || in_vertical_retrace() || current_.writes.empty()) return FrameDac{dac, {}};
    return current_;
}

// --- keyboard ---

void Machine::push_key(uint16_t word) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    keys_.words.push_back(word);
}

void Machine::request_break() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    keys_.break_pending = true;
    // The BIOS also puts a zero word in the buffer, so a program polling the keyboard
    // sees that something came.
    keys_.words.push_back(kCtrlBreakWord);
}

bool Machine::key_in_buffer() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return !keys_.words.empty();
}

size_t Machine::keys_in_buffer() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return keys_.words.size();
}

void Machine::clear_keys() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    keys_.words.clear();
}

std::optional<uint16_t> Machine::take_key() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    if (keys_.words.empty()) return std::nullopt;
    const uint16_t word = keys_.words.front();
    keys_.words.pop_front();
    return word;
}

bool Machine::break_requested() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return keys_.break_pending;
}

bool Machine::take_break() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    const bool pending = keys_.break_pending;
    keys_.break_pending = false;
    return pending;
}

void Machine::check_break() {
    if (break_ends_program && take_break()) exit(kStatusBreak);
}

void Machine::keyboard_wait(bool blocking) {
    if (frontend_) frontend_->keyboard_wanted(view_, blocking);
    check_break();
    if (!blocking && !key_in_buffer()) idle_poll();
}

// --- modes ---

namespace {

// The EGA's 64 colours as the VGA's DAC holds them after a mode set: colour value bits
// 0-2 are blue, green, red at two thirds, bits 3-5 the same at one third.
Rgb6 ega_colour(int v) {
    auto level = [v](int bit_full, int bit_third) {
        return static_cast<uint8_t>(((v >> bit_full) & 1) * 42 + ((v >> bit_third) & 1) * 21);
    };
    return Rgb6{level(2, 5), level(1, 4), level(0, 3)};
}

constexpr std::array<uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                     56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

void Machine::reset_mode(int mode) {
    screen.mode = mode;
    for (size_t i = 0; i < screen.text.size(); i += 2) {
        screen.text[i] = ' ';
        screen.text[i + 1] = 0x07;
    }
    for (auto& page : screen.pages) page.fill(0);
    screen.visual_page = 0;
    screen.blink_enabled = true;
    screen.characters_512 = false;
    screen.text_shape = TextShape{};
    screen.text_shape.scan_lines = selected_scan_lines;
    // Mode 3 has the font that fills 25 rows of its scan lines.
    load_rom_font(selected_scan_lines / kRows);
    screen.palette = kDefaultPalette;
    for (int i = 0; i < 256; ++i) dac[static_cast<size_t>(i)] = i < 64 ? ega_colour(i) : Rgb6{};
    // A mode set reprograms the whole DAC at once: the picture is steady from here on.
    current_ = FrameDac{dac, {}};
}

void Machine::load_rom_font(int height) {
    const uint8_t* glyphs = height == 8 ? kFont8x8 : height == 14 ? kFont8x14 : kFont8x16;
    if (height != 8 && height != 14) height = 16;
    screen.font.fill(0);
    for (int c = 0; c < 256; ++c)
        std::copy(glyphs + c * height, glyphs + (c + 1) * height,
                  screen.font.begin() + c * kGlyphBytes);
    set_glyph_height(height);
}

void Machine::set_glyph_height(int height) {
    TextShape& shape = screen.text_shape;
    shape.glyph_height = height;
    shape.rows = std::min(shape.scan_lines / height, kMostRows);
    screen.cursor_x = screen.cursor_y = 0;
    // The cursor as the BIOS sets it for the font: the last two lines of an 8-line cell,
    // the two above the last of a taller one.
    screen.cursor_end = height <= 8 ? height - 1 : height - 2;
    screen.cursor_start = std::max(0, screen.cursor_end - 1);
}

}  // namespace pc
