#include "platform/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/fonts.h"
#include "platform/frontend/frontend.h"

namespace pc {
namespace {

constexpr int64_t kPollIdleNs = 1'000'000;  // what a fruitless poll gives up: 1 ms
constexpr size_t kMaxWritesPerFrame = 1 << 16;
constexpr uint8_t kStatusRetrace = 0x08;
constexpr uint8_t kStatusBlanking = 0x01;

}  // namespace

Machine& machine() {
    static Machine the_machine;
    return the_machine;
}

Machine::Machine() : clock_(std::make_unique<VirtualClock>()) { reset_mode(kTextMode); }

Machine::~Machine() = default;

void Machine::start(const std::string& program_name, std::unique_ptr<Frontend> frontend) {
    program_name_ = program_name;
    frontend_ = std::move(frontend);
    clock_ = frontend_->make_clock();
    frame_origin_ = clock_->now();
    frame_ = 0;
    beam_line_ = 0;
    current_ = FrameDac{dac, {}};
    last_ = current_;
    frontend_->open(*this);
}

void Machine::exit(int status) {
    if (frontend_) {
        std::unique_ptr<Frontend> closing = std::move(frontend_);
        closing->close(*this, status);
    }
    std::fflush(stdout);
    std::exit(status);
}

// --- time ---

void Machine::sleep_until(int64_t until) {
    if (frontend_)
        frontend_->idle_until(*this, until);
    else
        clock_->advance_to(until);
    catch_up_beam();
}

void Machine::delay_ms(unsigned ms) { sleep_until(now() + static_cast<int64_t>(ms) * 1'000'000); }

void Machine::idle_poll() { sleep_until(now() + kPollIdleNs); }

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
    sleep_until(time_of(frame, start));
    advance_beam(frame, start);
}

void Machine::wait_retrace_end() {
    catch_up_beam();
    const int64_t frame = frame_ + 1;
    sleep_until(time_of(frame, 0));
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
    if (!real_time()) clock_->advance_to(time_of(frame, line));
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
        if (in_vertical_retrace())
            sleep_until(time_of(frame_ + 1, 0));
        else
            sleep_until(time_of(frame_, shown_lines()));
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
    if (break_ends_program && take_break()) exit(255);
}

void Machine::keyboard_wait(bool blocking) {
    if (frontend_) frontend_->keyboard_wanted(*this, blocking);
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
    std::copy(kFont8x16, kFont8x16 + screen.font.size(), screen.font.begin());
    screen.cursor_x = screen.cursor_y = 0;
    screen.cursor_start = 13;
    screen.cursor_end = 14;
    screen.palette = kDefaultPalette;
    for (int i = 0; i < 256; ++i) dac[static_cast<size_t>(i)] = i < 64 ? ega_colour(i) : Rgb6{};
    // A mode set reprograms the whole DAC at once: the picture is steady from here on.
    current_ = FrameDac{dac, {}};
}

}  // namespace pc
