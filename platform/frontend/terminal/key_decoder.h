// The bytes a terminal sends for keys, decoded to BIOS key words: the escape sequences of
// xterm, VT220, rxvt, the Linux console and kitty (with its CSI u form), the Alt prefix,
// control characters and UTF-8. The terminal's answers to our queries come out as replies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::term {

// Where terminals disagree (the shifted function keys), the family decides.
enum class TermFamily { Xterm, Rxvt, Linux };

// The family TERM names.
TermFamily family_from_environment();

enum class InputKind {
    Key,               // `word` is the BIOS key word
    Break,             // Ctrl+C: Ctrl+Break
    DeviceAttributes,  // the answer to ESC [ c; `text` holds its parameters
    KittyGraphics,     // the answer to a kitty graphics query; `text` holds it
    KittyKeyboard,     // the answer to ESC [ ? u: the terminal speaks the CSI u form
};

struct InputEvent {
    InputKind kind = InputKind::Key;
    uint16_t word = 0;
    std::string text;
};

class KeyDecoder {
   public:
    // How long an incomplete sequence waits for its next byte before it is taken as typed:
    // an Esc on its own, or Alt with the key that followed.
    static constexpr int64_t kSequenceTimeoutNs = 30'000'000;

    explicit KeyDecoder(TermFamily family = TermFamily::Xterm) : family_(family) {}

    // Bytes read from the terminal at host time `now` (ns).
    void feed(std::string_view bytes, int64_t now);
    // The events decoded so far. Bytes of an incomplete sequence stay for the next feed
    // until kSequenceTimeoutNs after the last byte came.
    std::vector<InputEvent> take(int64_t now);
    // When pending bytes time out (host ns), or -1 when nothing is pending.
    int64_t deadline() const;

   private:
    TermFamily family_;
    std::string pending_;
    int64_t last_byte_ = 0;
};

}  // namespace pc::term
