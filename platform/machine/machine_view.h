// What a frontend sees of the machine and may do to it: a locked look at what is on show,
// the machine's own answer to when that may next change by itself, its clock, its keyboard
// buffer, its paced output and its end. Frontends get nothing else of the machine: they
// never take its lock, never read its timer and never catch up its beam themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/machine/blink_phase.h"
#include "platform/machine/screen.h"

namespace pc {

class Clock;
class Machine;
struct Settings;

// The picture as the beam shows it: the screen state and the DAC of each shown line.
struct Picture {
    const Screen& screen;
    const FrameDac& dac;
    int64_t frame;  // frames since the machine started: the blink phases
    Phase phase() const { return phase_of_frame(frame); }
};

// Which frame of the picture a look takes.
enum class Shot {
    LastFrame,  // the last frame the beam completed: what a display shows now
    Waiting,    // a snapshot while the program waits for a key: the DAC as it stands
    Polling,    // a snapshot while it polls: the frame in progress, drawn on unchanged
};

// A machine time that never comes.
constexpr int64_t kNever = INT64_MAX;

class MachineView {
   public:
    explicit MachineView(Machine& m) : m_(m) {}

    const std::string& program_name() const;
    const Settings& settings() const;

    // --- time ---
    Clock& clock();
    int64_t now() const;
    // Lets machine time pass until `until`, timer interrupts and all, as a program's wait.
    void sleep_until(int64_t until);

    // --- what is on show ---
    // Calls `at` with the picture, the machine's lock held and its beam brought up to the
    // clock; `at` must not call back into the machine.
    void look(Shot shot, const std::function<void(const Picture&)>& at);
    // The earliest machine time at which the picture may change while the program does
    // nothing (waits for a key): the next frame while the last frames' raster writes are
    // still on show, the frame whose blink phase looks different, the frame after the next
    // timer interrupt when a handler of the program's own takes it; kNever for a picture
    // that stays as it is.
    int64_t next_picture_change();
    // The start of the next frame of the beam.
    int64_t next_frame();

    // --- the keyboard ---
    void push_key(uint16_t word);
    void request_break();
    bool break_requested();
    bool key_in_buffer();
    // A key in the buffer or a Ctrl+Break pending: what ends a wait for a key.
    bool key_ready() { return key_in_buffer() || break_requested(); }

    // --- paced output (characters a second; 0: none) ---
    unsigned output_pace() const;
    void set_output_pace(unsigned pace);

    // The program ends with `status`.
    [[noreturn]] void exit(int status);

   private:
    Machine& m_;
};

}  // namespace pc
