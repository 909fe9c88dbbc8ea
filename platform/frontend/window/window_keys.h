// Host key presses as the window receives them (SDL key codes and modifier state) turned
// into what a PC keyboard gives: one BIOS key word per press, Ctrl+Break, or one of the
// two keys the window keeps for itself (Alt+Enter for full screen, F12 for a screenshot).
// Pure table work with no display, so it is tested on its own.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>

namespace pc {

enum class WindowKeyAction : uint8_t {
    None,        // a modifier, or a key the PC keyboard gives nothing for
    Word,        // `word` goes into the keyboard buffer
    Break,       // Ctrl+Break (also Ctrl+C)
    FullScreen,  // Alt+Enter: toggle full screen
    Screenshot,  // F12: save the frame as a PNG
};

struct WindowKey {
    WindowKeyAction action = WindowKeyAction::None;
    uint16_t word = 0;
    bool operator==(const WindowKey&) const = default;
};

// The press of `sym` with the modifier state `mods` (SDL_Keymod bits: Shift, Ctrl, Alt,
// Caps Lock, Num Lock). `repeat`: the host's key repeat; the window's own keys and
// Ctrl+Break act once per press, key words repeat as a PC keyboard's do.
WindowKey translate_key(SDL_Keycode sym, uint16_t mods, bool repeat);

}  // namespace pc
