// The PC: owner of every piece of machine state (text buffer, video mode, cursor, font,
// palette and DAC, EGA framebuffer, keyboard buffer), of machine time and of the beam.
// The service headers (console.h, video.h, keyboard.h, speaker.h, dos.h) are the programs'
// view of it; frontends and tests use this header directly.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/clock.h"
#include "platform/machine/machine_view.h"
#include "platform/machine/pc_constants.h"
#include "platform/machine/screen.h"
#include "platform/machine/settings.h"
#include "platform/machine/timer_chip.h"

namespace pc {

class Frontend;

// The keyboard buffer holds BIOS key words (scan code high, character low).
struct KeyBuffer {
    std::deque<uint16_t> words;
    bool break_pending = false;  // Ctrl+Break seen, not yet acted on
};

class Machine {
   public:
    Machine();
    ~Machine();

    // --- state the services work on ---
    Screen screen;
    Dac dac{};
    TimerChip timer;  // under `lock`

    // Serialises the program thread with host threads (timer interrupts, audio); "disable
    // interrupts" in program code takes it too.
    std::recursive_mutex lock;

    // --- time ---
    Clock& clock() { return *clock_; }
    int64_t now() const { return clock_->now(); }
    // Let time pass until `until` (ns of machine time); the frontend is pumped meanwhile.
    void sleep_until(int64_t until);
    void delay_ms(unsigned ms);
    // The program is at work between waits (reading a long file, say). In real time the
    // frontend is pumped here too, every kAttendNs: the screen shows the work as it goes,
    // the window answers, and a second Ctrl+Break can end a program that reads no keys
    // while it works. Headless runs are pumped where they wait only, and stay as they were.
    void attend_frontend();
    // Ten times a second: a close or a key is answered at once to the eye, and showing
    // the work (a terminal's graphics take milliseconds a frame) costs the work little.
    static constexpr int64_t kAttendNs = 100'000'000;
    // A poll that found nothing new gives up the processor for about a millisecond.
    void idle_poll();

    // --- the timer interrupt ---
    // Takes IRQ 0 when the timer is due: the handler in vector 8 runs with the lock held.
    // In virtual time the machine does it inside its waits, in time order; in real time
    // a host thread does it.
    void timer_divisor_changed();
    // Interrupts are enabled again on this thread: ticks that fell due meanwhile are taken.
    void take_overdue_ticks();

    // --- the beam ---
    int beam_line() const { return beam_line_; }
    int shown_lines() const {
        return screen.mode == kTextMode ? screen.text_shape.scan_lines : kGraphicsHeight;
    }
    bool in_vertical_retrace() const { return beam_line_ >= shown_lines(); }
    void wait_retrace_start();
    void wait_retrace_end();
    void wait_hblank();
    // Port 3DAh: bit 3 vertical retrace, bit 0 display disabled (any blanking).
    uint8_t input_status();
    // The frame in progress and the last frame the beam completed.
    const FrameDac& current_frame() const { return current_; }
    const FrameDac& last_frame() const { return last_; }
    // Brings the beam up to the clock (the program may have idled): frontends call it
    // before they present, from the program's thread.
    void catch_up_beam();
    // What a snapshot shows. A program that waits for a key has left the screen steady:
    // every line shows the DAC as it is. A program that polls is drawing frame after
    // frame: the frame in progress, as the beam draws it on with no further change, or
    // the steady picture when the beam is in the vertical blanking.
    FrameDac snapshot_frame(bool waiting) const;
    // Frames shown since the machine started, for blink phases.
    int64_t frames() const { return frame_; }
    // Machine time at which frame `frame` of the machine's life starts.
    int64_t frame_start(int64_t frame) const { return time_of(frame, 0); }

    void set_dac(int index, Rgb6 colour);

    // --- keyboard hooks for the services ---
    // Called by the keyboard services whenever a program reads or polls the keyboard:
    // delivers input (frontend events, the headless key script) and acts on Ctrl+Break.
    // `blocking`: the program is waiting; returns once a key is in the buffer.
    void keyboard_wait(bool blocking);
    // The keyboard buffer may be filled from host threads: these take the lock.
    void push_key(uint16_t word);
    void request_break();
    bool key_in_buffer();
    size_t keys_in_buffer();
    void clear_keys();
    std::optional<uint16_t> take_key();
    bool break_requested();
    // Takes a pending Ctrl+Break (true when there was one).
    bool take_break();
    // Ctrl+Break ends a program that uses the byte-wise reader (status 255), at its next
    // key read or console write; the byte-wise reader switches this on.
    bool break_ends_program = false;
    void check_break();

    // --- the program's life ---
    const std::string& program_name() const { return program_name_; }
    // The program starts on `frontend`, with the settings it was given.
    void start(const std::string& program_name, std::unique_ptr<Frontend> frontend,
               const Settings& settings = {});
    const Settings& settings() const { return settings_; }
    [[noreturn]] void exit(int status);
    Frontend* frontend() { return frontend_.get(); }
    // What the frontend sees of the machine.
    MachineView& view() { return view_; }
    bool real_time() const { return clock_->real_time(); }

    // Paced console output: characters a second while a program asks for pacing; a
    // frontend may make it faster or slower.
    std::atomic<unsigned> output_pace{kDefaultOutputPace};
    bool pacing = false;
    // Lets one paced character's time pass.
    void pace_character();

    // Resets screen, font, palette, DAC and cursor as setting video mode `mode` does; text
    // mode has the scan lines last selected.
    void reset_mode(int mode);
    // The scan lines text mode gets at its next mode set (400 or 350).
    int selected_scan_lines = kVgaScanLines;
    // Text mode with the ROM font of `height`: the rows its scan lines hold, cursor home.
    void load_rom_font(int height);
    // Text mode's characters `height` (1-32) lines tall, whatever font they show: the rows
    // the scan lines hold (at most kMostRows), cursor home and shaped for the height.
    void set_glyph_height(int height);

   private:
    void advance_beam(int64_t to_frame, int to_line);
    void pass_time_until(int64_t until);  // sleep_until without moving the beam
    // Virtual time: runs every timer interrupt due up to `until`, then moves the clock.
    void advance_virtual_clock(int64_t until);
    void fire_timer();  // lock held
    void run_timer_thread();
    void stop_timer_thread();
    int64_t time_of(int64_t frame, int line) const;

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Frontend> frontend_;
    MachineView view_{*this};
    std::string program_name_;
    Settings settings_;
    int beam_line_ = 0;
    int64_t frame_ = 0;
    int64_t frame_origin_ = 0;  // machine time of frame 0, line 0
    FrameDac current_, last_;
    uint8_t last_status_ = 0xFF;  // port 3DAh as last read, so a poll can wait for a change
    KeyBuffer keys_;
    int64_t next_character_ = 0;  // when paced output may show its next character
    int64_t next_attend_ = 0;     // when attend_frontend next pumps the frontend
    std::thread timer_thread_;
    std::mutex timer_sleep_;
    std::condition_variable timer_wake_;
    bool timer_stop_ = false;  // under timer_sleep_
};

// The one machine of this process.
Machine& machine();

}  // namespace pc
