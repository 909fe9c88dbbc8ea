/*
 * Turns one SDL key press into a WindowKey by trying the cases in a fixed order: lone modifiers,
 * the window's own keys and Ctrl+Break, the special-key table, the two keypad tables, and last the
 * printable characters. The first match decides, so a combination the window keeps must be tested
 * before the tables that would turn it into a key word. No state is kept between calls: the result
 * follows from the arguments alone.
 */
#include "platform/frontend/window/window_keys.h"

#include <cctype>
#include <cstring>
#include <optional>

#include "platform/machine/keymap.h"

namespace pc {
namespace {

struct SpecialKey {
    SDL_Keycode sym;
    Key key;
};
// F12 has no row because translate_key takes it before this table is searched.
constexpr SpecialKey kSpecialKeys[] = {
    {SDLK_ESCAPE, Key::Esc},     {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},        {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},      {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},        {SDLK_PAGEUP, Key::PgUp},
    {SDLK_PAGEDOWN, Key::PgDn},  {SDLK_INSERT, Key::Ins},
    {SDLK_DELETE, Key::Del},     {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},          {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},          {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},          {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},          {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},        {SDLK_F11, Key::F11},
};

// The keypad's digit keys: with Num Lock they type the digit (under the keypad's own scan
// code), without it they are the cursor keys printed on them. Keypad 5 has no cursor key.
struct PadKey {
    SDL_Keycode sym;
    uint8_t scan;
    char digit;
    std::optional<Key> key;
};
const PadKey kPadKeys[] = {
    {SDLK_KP_7, 0x47, '7', Key::Home},     {SDLK_KP_8, 0x48, '8', Key::Up},
    {SDLK_KP_9, 0x49, '9', Key::PgUp},     {SDLK_KP_4, 0x4B, '4', Key::Left},
    {SDLK_KP_5, 0x4C, '5', std::nullopt},  {SDLK_KP_6, 0x4D, '6', Key::Right},
    {SDLK_KP_1, 0x4F, '1', Key::End},      {SDLK_KP_2, 0x50, '2', Key::Down},
    {SDLK_KP_3, 0x51, '3', Key::PgDn},     {SDLK_KP_0, 0x52, '0', Key::Ins},
    {SDLK_KP_PERIOD, 0x53, '.', Key::Del},
};

// The keypad's operator keys type their character under their own scan code.
struct PadOperator {
    SDL_Keycode sym;
    // Scan code in the high byte, character in the low: 0x352F is scan 0x35 with '/' (0x2F).
    uint16_t word;
};
constexpr PadOperator kPadOperators[] = {
    {SDLK_KP_DIVIDE, 0x352F},
    {SDLK_KP_MULTIPLY, 0x372A},
    {SDLK_KP_MINUS, 0x4A2D},
    {SDLK_KP_PLUS, 0x4E2B},
};

// The US keyboard's Shift layer of its non-letter keys.
constexpr char kUnshifted[] = "`1234567890-=[]\\;',./";
// Pairs with kUnshifted by position, so both strings must keep the same length and order: '2' is
// at index 2 in one, '@' at index 2 in the other.
constexpr char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";

constexpr uint8_t kFirstPrintable = 0x20, kLastPrintable = 0x7E;

char shifted_char(char c, bool shift, bool caps) {
    // Shift and Caps Lock cancel each other on letters, and Caps Lock leaves other characters
    // alone.
    if (std::isalpha(static_cast<unsigned char>(c)))
        return static_cast<char>(shift != caps ? std::toupper(c) : std::tolower(c));
    if (!shift) return c;
    const char* at = std::strchr(kUnshifted, c);
    return at ? kShifted[at - kUnshifted] : c;
}

bool is_modifier(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK:
        case SDLK_MODE:
            return true;
        default:
            return false;
    }
}

WindowKey word(uint16_t w) {
    // A zero word becomes None; passed on as a Word it would reach get_key as kCtrlBreakWord.
    return w ? WindowKey{WindowKeyAction::Word, w} : WindowKey{};
}

// Without this, holding Alt+Enter would flip full screen back and forth, and a held Ctrl+C could
// count as the second break that ends the program.
WindowKey once(WindowKeyAction action, bool repeat) {
    return repeat ? WindowKey{} : WindowKey{action, 0};
}

}  // namespace

WindowKey translate_key(SDL_Keycode sym, uint16_t mods, bool repeat) {
    if (is_modifier(sym)) return {};
    const KeyMods km{(mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0, (mods & KMOD_ALT) != 0};
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (enter && km.alt) return once(WindowKeyAction::FullScreen, repeat);
    if (sym == SDLK_F12) return once(WindowKeyAction::Screenshot, repeat);
    if ((km.ctrl && (sym == SDLK_c || sym == SDLK_PAUSE)) || sym == SDLK_CANCEL)
        return once(WindowKeyAction::Break, repeat);

    for (const SpecialKey& s : kSpecialKeys)
        if (s.sym == sym) return word(bios_key(s.key, km));
    for (const PadOperator& p : kPadOperators)
        if (p.sym == sym) return word(km.ctrl || km.alt ? 0 : p.word);
    for (const PadKey& p : kPadKeys) {
        if (p.sym != sym) continue;
        // Shift turns the digits into cursor keys and back, as Num Lock does.
        const bool digits = ((mods & KMOD_NUM) != 0) != km.shift;
        // Keypad 7 with Num Lock on and no Shift gives 0x47 << 8 | 0x37 = 0x4737.
        if (digits && !km.ctrl && !km.alt)
            return word(static_cast<uint16_t>(p.scan << 8 | static_cast<uint8_t>(p.digit)));
        // Shift is passed as false because it has already served to choose between digit and
        // cursor key. Ctrl or Alt leads here even when Num Lock selects digits.
        return p.key ? word(bios_key(*p.key, {false, km.ctrl, km.alt})) : WindowKey{};
    }
    // The range keeps the narrowing to char lossless and keeps NUL away from strchr, which would
    // match the string's terminator.
    if (sym >= kFirstPrintable && sym <= kLastPrintable) {
        const char c = shifted_char(static_cast<char>(sym), km.shift, (mods & KMOD_CAPS) != 0);
        return word(bios_key_char(static_cast<uint8_t>(c), km));
    }
    return {};
}

}  // namespace pc
