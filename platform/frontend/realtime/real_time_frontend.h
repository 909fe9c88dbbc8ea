// The real-time family: a window or a terminal that a person watches and types at. The
// machine runs on the host's clock; the family holds what every such frontend does alike:
// the wait loops (sleep on the host's input until the program's time or its next picture
// is due), Ctrl+Break and its count, the pace keys and their notices, the sound device and
// the PC's exit statuses. A host (window/, terminal/) supplies only its hooks below: how
// it opens, reads its input, shows a frame, sleeps and closes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/frontend/frontend.h"
#include "platform/frontend/realtime/sound_device.h"

namespace pc {

class RealTimeFrontend : public Frontend {
   public:
    std::unique_ptr<Clock> make_clock() final;
    void open(MachineView& m) final;
    void pump(MachineView& m) final;
    void idle_until(MachineView& m, int64_t until) final;
    void keyboard_wanted(MachineView& m, bool blocking) final;
    void close(MachineView& m, int status) final;

   protected:
    // How the host's timing looks to the wait loops.
    struct Timing {
        // The host wakes a sleeper this long after the time asked for; sleeps are aimed
        // that much early, so that the program resumes on time on average.
        int64_t wake_latency_ns = 0;
        // Presenting a frame takes up to this much of the program's thread: a sleep that
        // would wake for a frame with less room than this before the program's time
        // sleeps on to the program's time instead.
        int64_t present_room_ns = 0;
    };
    explicit RealTimeFrontend(Timing timing) : timing_(timing) {}

    // --- the host's hooks ---
    // The program starts: open the display and the keyboard (or end the program).
    virtual void open_host(MachineView& m) = 0;
    // Takes the host's pending input, without waiting: key presses go to key(), Ctrl+Break
    // and SIGINT to user_break(), a close of the display to close_requested().
    virtual void take_input(MachineView& m) = 0;
    // Presents a frame when one is due. The program needs the processor back by `wake`
    // (kNever while it waits for a key).
    virtual void show(MachineView& m, int64_t wake) = 0;
    // The machine time at which the host next needs attention without any input: the next
    // frame it may present, the end of a notice, the end of a half-read key sequence.
    // `key_wait`: the program waits for a key, so only what changes the picture by itself
    // (machine_view.h, next_picture_change) needs a frame.
    virtual int64_t next_wake(MachineView& m, bool key_wait) = 0;
    // The program has its key after a wait: it runs and draws again.
    virtual void key_wait_over(MachineView&) {}
    // Sleeps for up to `ns`, or until the host's input arrives.
    virtual void sleep(MachineView& m, int64_t ns) = 0;
    // Shows a notice for a moment: a new pace.
    virtual void show_notice(MachineView& m, const std::string& notice) = 0;
    // There is no audio device: the program runs without sound.
    virtual void no_sound_device(MachineView&) {}
    // The program ends with `status`: the host is put back as it was.
    virtual void close_host(MachineView& m, int status) = 0;

    // --- for the hosts ---
    // A key press: a pace key changes the pace and shows its notice, any other is the
    // program's.
    void key(MachineView& m, uint16_t word);
    // Ctrl+Break from the keyboard or SIGINT. A second one while the first is still
    // pending (a program that reads no key while it draws) ends the program outright.
    static void user_break(MachineView& m);
    // A close of the display: the first is Ctrl+Break; a program still running at the
    // second close ignored it, and the person closing means it.
    void close_requested(MachineView& m);
    // Whether the machine's sound reaches an audio device.
    bool has_sound_device() const { return sound_.available(); }

   private:
    // Input, a frame when due, and the audio device kept as the sound needs it.
    void attend(MachineView& m, int64_t wake);

    Timing timing_;
    SoundDevice sound_;
    int closes_ = 0;  // close requests so far
};

}  // namespace pc
