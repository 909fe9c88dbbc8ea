// A frontend shows the machine to the user and brings the user's input to it. There are
// two families: real time (realtime/: a window or a terminal a person watches and types
// at) and unattended (unattended/: no display, the keys from a script or a queue, for
// headless runs, tools, benchmarks, fuzzing and tests). The machine calls its frontend
// from the program's thread at every wait and poll, through the narrow view of itself
// that machine_view.h gives; a frontend never calls into a program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pc {

class Clock;
class MachineView;
struct Settings;

class Frontend {
   public:
    virtual ~Frontend() = default;

    // The clock the machine runs on: real time for frontends a person watches.
    virtual std::unique_ptr<Clock> make_clock() = 0;
    // The program starts: open the display, the keyboard and the sound device.
    virtual void open(MachineView& m) = 0;
    // Without blocking: take pending input into the keyboard buffer, present a frame if
    // one is due (something changed, or the blink phase moved).
    virtual void pump(MachineView& m) = 0;
    // Let machine time pass until `until`, pumping meanwhile: real-time frontends sleep on
    // host events; unattended ones move their virtual clock.
    virtual void idle_until(MachineView& m, int64_t until) = 0;
    // The program reads (`blocking`) or polls the keyboard and the buffer is empty.
    // Real-time frontends wait for input when blocking; unattended ones give the next keys.
    virtual void keyboard_wanted(MachineView& m, bool blocking) = 0;
    // The program ends with `status`: final snapshots, sound files, restore the host.
    virtual void close(MachineView& m, int status) = 0;
};

// The frontend the settings name (ARTPACK_FRONTEND: auto, window, terminal, headless);
// null with a message on standard error when it cannot be had.
std::unique_ptr<Frontend> choose_frontend(const std::string& program_name,
                                          const Settings& settings);

std::unique_ptr<Frontend> make_headless_frontend(const Settings& settings);
std::unique_ptr<Frontend> make_window_frontend();    // null when no display can be opened
std::unique_ptr<Frontend> make_terminal_frontend();  // null when there is no terminal

}  // namespace pc
