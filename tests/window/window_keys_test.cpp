// The window's key presses as the PC keyboard reports them.
#include "platform/frontend/window/window_keys.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

// Rows for keys the program receives use this alias and give a key word; rows that name Break,
// FullScreen or Screenshot in full expect an action with word 0.
constexpr WindowKeyAction W = WindowKeyAction::Word;

// Each row is a first press, sent through translate_key with the repeat argument false. Modifier
// keys pressed alone, and keys without a word, must come back equal to an empty WindowKey.
TEST(WindowKeys, EachPressGivesThePcKeyboardsWordOrNothing) {
    struct Case {
        const char* name;
        SDL_Keycode sym;
        uint16_t mods;
        // Written as {} where the press must give nothing: the comparison is then with the action
        // and word of a value-initialised WindowKey.
        WindowKey expected;
    };
    // A word holds the scan code in its high byte and the character in its low byte. The A key
    // keeps 0x1E throughout while the low byte goes from 0x61 (plain) to 0x41 (Shift) and 0x01
    // (Ctrl); Alt+X, 0x2D00, has no character, so its low byte is 0. Shift and Caps Lock cancel
    // out on letters, and Shift cancels Num Lock on the keypad, which is why keypad 8 with both
    // gives the same 0x4800 as Up.
    const Case cases[] = {
        {"letter", SDLK_a, 0, {W, 0x1E61}},
        {"Shift letter", SDLK_a, KMOD_LSHIFT, {W, 0x1E41}},
        {"Caps Lock letter", SDLK_a, KMOD_CAPS, {W, 0x1E41}},
        {"Caps Lock and Shift undo each other", SDLK_a, KMOD_CAPS | KMOD_RSHIFT, {W, 0x1E61}},
        {"Caps Lock leaves digits", SDLK_1, KMOD_CAPS, {W, 0x0231}},
        {"Shift 1 is !", SDLK_1, KMOD_LSHIFT, {W, 0x0221}},
        {"Shift / is ?", SDLK_SLASH, KMOD_LSHIFT, {W, 0x353F}},
        {"Shift quote is double quote", SDLK_QUOTE, KMOD_LSHIFT, {W, 0x2822}},
        {"Shift backquote is tilde", SDLK_BACKQUOTE, KMOD_LSHIFT, {W, 0x297E}},
        {"Ctrl letter", SDLK_a, KMOD_LCTRL, {W, 0x1E01}},
        {"Alt letter", SDLK_x, KMOD_LALT, {W, 0x2D00}},
        {"Alt digit", SDLK_1, KMOD_RALT, {W, 0x7800}},
        {"Space", SDLK_SPACE, 0, {W, 0x3920}},
        {"Esc", SDLK_ESCAPE, 0, {W, 0x011B}},
        {"Enter", SDLK_RETURN, 0, {W, 0x1C0D}},
        {"keypad Enter", SDLK_KP_ENTER, 0, {W, 0x1C0D}},
        {"Shift Tab", SDLK_TAB, KMOD_LSHIFT, {W, 0x0F00}},
        {"Up", SDLK_UP, 0, {W, 0x4800}},
        {"Ctrl Left", SDLK_LEFT, KMOD_LCTRL, {W, 0x7300}},
        {"Shift F1", SDLK_F1, KMOD_LSHIFT, {W, 0x5400}},
        {"F11", SDLK_F11, 0, {W, 0x8500}},
        {"keypad 7 with Num Lock", SDLK_KP_7, KMOD_NUM, {W, 0x4737}},
        {"keypad 7 without Num Lock is Home", SDLK_KP_7, 0, {W, 0x4700}},
        {"Shift turns keypad digits into cursor keys",
         SDLK_KP_8,
         KMOD_NUM | KMOD_LSHIFT,
         {W, 0x4800}},
        {"keypad point without Num Lock is Del", SDLK_KP_PERIOD, 0, {W, 0x5300}},
        {"keypad 5 without Num Lock gives nothing", SDLK_KP_5, 0, {}},
        {"keypad plus", SDLK_KP_PLUS, 0, {W, 0x4E2B}},
        {"keypad star", SDLK_KP_MULTIPLY, KMOD_NUM, {W, 0x372A}},
        {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, {}},
        {"Ctrl alone", SDLK_RCTRL, KMOD_RCTRL, {}},
        {"Alt alone", SDLK_LALT, KMOD_LALT, {}},
        {"Caps Lock alone", SDLK_CAPSLOCK, 0, {}},
        {"Num Lock alone", SDLK_NUMLOCKCLEAR, 0, {}},
        {"Print Screen has no word", SDLK_PRINTSCREEN, 0, {}},
        {"Pause alone has no word", SDLK_PAUSE, 0, {}},
        {"Ctrl C is Ctrl+Break", SDLK_c, KMOD_LCTRL, {WindowKeyAction::Break, 0}},
        {"Ctrl Pause is Ctrl+Break", SDLK_PAUSE, KMOD_RCTRL, {WindowKeyAction::Break, 0}},
        {"Alt Enter is the window's", SDLK_RETURN, KMOD_LALT, {WindowKeyAction::FullScreen, 0}},
        {"Alt keypad Enter too", SDLK_KP_ENTER, KMOD_RALT, {WindowKeyAction::FullScreen, 0}},
        {"F12 is the window's", SDLK_F12, 0, {WindowKeyAction::Screenshot, 0}},
        {"with any modifier", SDLK_F12, KMOD_LSHIFT, {WindowKeyAction::Screenshot, 0}},
    };
    for (const Case& c : cases) {
        // The row's name is added to a failure message, and the EXPECT checks let the remaining
        // rows run after a bad one.
        SCOPED_TRACE(c.name);
        const WindowKey k = translate_key(c.sym, c.mods, false);
        // Cast to int so that a failure prints the two actions as plain numbers.
        EXPECT_EQ(static_cast<int>(k.action), static_cast<int>(c.expected.action));
        EXPECT_EQ(k.word, c.expected.word);
    }
}

// The third argument is now true, marking a press that the host's keyboard repeats while the key
// is held.
TEST(WindowKeys, KeyWordsRepeatButTheWindowsOwnKeysActOncePerPress) {
    EXPECT_EQ(translate_key(SDLK_a, 0, true), (WindowKey{W, 0x1E61}));
    EXPECT_EQ(translate_key(SDLK_DOWN, 0, true), (WindowKey{W, 0x5000}));
    // The same presses give FullScreen, Screenshot and Break in the table above. As repeats they
    // must give nothing at all, so holding Alt+Enter does not flip the window back and forth.
    EXPECT_EQ(translate_key(SDLK_RETURN, KMOD_LALT, true), WindowKey{});
    EXPECT_EQ(translate_key(SDLK_F12, 0, true), WindowKey{});
    EXPECT_EQ(translate_key(SDLK_c, KMOD_LCTRL, true), WindowKey{});
}

}  // namespace
}  // namespace pc
