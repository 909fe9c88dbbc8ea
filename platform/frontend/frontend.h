// A frontend shows the machine to the user and brings the user's input to it: a window, a
// terminal, or nothing at all (headless). The machine calls it from the program's thread
// at every wait and poll; it never calls into a program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pc {

class Machine;
class Clock;
struct Settings;

class Frontend {
public:
    virtual ~Frontend() = default;

    // The clock the machine runs on: real time for frontends a person watches.
    virtual std::unique_ptr<Clock> make_clock() = 0;
    // The program starts: open the display, the keyboard and the sound device.
    virtual void open(Machine& m) = 0;
    // Without blocking: take pending input into the keyboard buffer, present a frame if
    // one is due (something changed, or the blink phase moved).
    virtual void pump(Machine& m) = 0;
    // Let machine time pass until `until`, pumping meanwhile: real-time frontends sleep on
    // host events; headless moves its virtual clock.
    virtual void idle_until(Machine& m, int64_t until) = 0;
    // The program reads (`blocking`) or polls the keyboard and the buffer is empty.
    // Real-time frontends wait for input when blocking; headless runs its key script.
    virtual void keyboard_wanted(Machine& m, bool blocking) = 0;
    // The program ends with `status`: final snapshots, sound files, restore the host.
    virtual void close(Machine& m, int status) = 0;
};

// The frontend the settings name (ARTPACK_FRONTEND: auto, window, terminal, headless);
// null with a message on standard error when it cannot be had.
std::unique_ptr<Frontend> choose_frontend(const std::string& program_name,
                                          const Settings& settings);

std::unique_ptr<Frontend> make_headless_frontend(const Settings& settings);
std::unique_ptr<Frontend> make_window_frontend();    // null when no display can be opened
std::unique_ptr<Frontend> make_terminal_frontend();  // null when there is no terminal

}  // namespace pc
