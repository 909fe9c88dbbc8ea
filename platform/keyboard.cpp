#include "platform/keyboard.h"

#include <optional>

#include "platform/console.h"
#include "platform/machine/keymap.h"
#include "platform/machine/machine.h"
#include "platform/speaker.h"

namespace pc {
namespace {

constexpr uint8_t kEnter = 13, kBackspace = 8;
constexpr uint8_t kExtendedPrefix = 0xE0;  // grey keys of the enhanced keyboard

int pending_scan = -1;  // the byte-wise reader's second half of an extended key

}  // namespace

uint16_t get_key() {
    Machine& m = machine();
    for (;;) {
        m.check_break();
        if (std::optional<uint16_t> word = m.take_key()) {
            // A program that cannot be broken sees Ctrl+Break as the key word the BIOS
            // gives for it, and that is the end of it.
            if (*word == kCtrlBreakWord) m.take_break();
            return *word;
        }
        m.keyboard_wait(true);
    }
}

bool key_waiting() {
    Machine& m = machine();
    if (pending_scan >= 0) return true;
    if (!m.key_in_buffer()) m.keyboard_wait(false);
    return m.key_in_buffer();
}

void set_break_checking(bool on) {
    Machine& m = machine();
    m.break_ends_program = on;
    m.check_break();
}

int read_key_byte() {
    Machine& m = machine();
    m.break_ends_program = true;
    m.check_break();
    if (pending_scan >= 0) {
        const int scan = pending_scan;
        pending_scan = -1;
        return scan;
    }
    std::optional<uint16_t> next;
    while (!(next = m.take_key())) m.keyboard_wait(true);
    const uint16_t word = *next;
    const uint8_t c = static_cast<uint8_t>(word & 0xFF);
    if (c == 0 || (c == kExtendedPrefix && (word >> 8) != 0)) {
        pending_scan = word >> 8;
        return 0;
    }
    return c;
}

int read_line(char* buffer, int capacity) {
    int count = 0;
    if (capacity <= 0) return 0;
    for (;;) {
        const uint16_t word = get_key();
        const uint8_t c = static_cast<uint8_t>(word & 0xFF);
        if (c == kEnter) {
            put_char(kEnter);
            break;
        }
        if (c == kBackspace) {
            if (count > 0) {
                --count;
                put_text("\b \b");
            }
            continue;
        }
        if (c == 0) continue;  // extended keys do not edit the line
        if (count >= capacity - 1) {
            beep();
            continue;
        }
        buffer[count++] = static_cast<char>(c);
        put_char(c);
    }
    buffer[count] = '\0';
    return count;
}

}  // namespace pc
