// The US keyboard as the BIOS reports it: key words (scan code high byte, character low
// byte) for the keys a frontend or a key script presses, with Shift, Ctrl and Alt.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/machine/bios_keys.h"

namespace pc {

enum class Key : uint8_t {
    Esc,
    Enter,
    Backspace,
    Tab,
    Space,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct KeyMods {
    bool shift = false, ctrl = false, alt = false;
};

// The key word of a special key; 0 where the keyboard gives none.
uint16_t bios_key(Key key, KeyMods mods = {});
// The key word of a character key: `c` is the character the key types with Shift already
// applied ('a', 'A', '!'); Ctrl and Alt turn letters, digits and some punctuation into
// their control and Alt forms. A character no US key types (a CP437 byte above 127)
// arrives with scan code 0, as from the Alt+keypad entry. 0 where the keyboard gives none.
uint16_t bios_key_char(uint8_t c, KeyMods mods = {});

// "Enter", "Esc", "F1", "PgUp" ... as the key script names them (case-insensitive).
std::optional<Key> key_by_name(std::string_view name);

}  // namespace pc
