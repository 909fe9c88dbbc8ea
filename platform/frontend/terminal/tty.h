// The user's terminal in the state the frontend needs: raw input, the alternate screen,
// no terminal cursor, no line wrap. Whatever way the process goes (a normal end, a crash,
// any signal that ends it), the terminal is put back as it was; SIGINT becomes Ctrl+Break
// and SIGWINCH a new size, both noticed through a wake-up descriptor.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc::term {

struct TermSize {
    int cols = 0, rows = 0;
    int pixel_width = 0, pixel_height = 0;  // 0 when the terminal does not say
};

class Tty {
   public:
    // Standard input and output are both a terminal.
    static bool available();

    // Raw mode, alternate screen, terminal cursor hidden; handlers for the signals that
    // end the process. False when the terminal's settings cannot be read.
    bool enter();
    // Back to the terminal as it was; safe to call twice.
    void leave();
    // `bytes` are written first when the terminal is put back (undoing a mode the
    // frontend switched on after enter). At most kMaxRestoreBytes in all.
    void add_restore(std::string_view bytes);
    static constexpr size_t kMaxRestoreBytes = 128;

    TermSize size() const;
    // Writes all of `bytes` to the terminal with as few calls as the terminal allows.
    void write(std::string_view bytes) const;
    // Reads what the terminal has sent, without waiting; "" when nothing.
    std::string read_available() const;
    // Waits until input arrives, a signal is noticed or `timeout_ns` passes.
    void wait(int64_t timeout_ns) const;

    // Signals seen since the last call: a new size; how many interrupts (each one is a
    // Ctrl+Break, and a second one means more than the first).
    bool take_resized();
    int take_interrupts();
};

}  // namespace pc::term
