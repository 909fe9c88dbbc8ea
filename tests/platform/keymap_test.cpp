/*
 * Checks the 16-bit words a PC's keyboard BIOS returns for key presses, with one table for named
 * keys and one for typed characters. The high byte tells the key and the low byte holds the
 * character, so 0x1C0D is scan code 1C with a carriage return. Both loops use EXPECT_EQ, so a
 * wrong row is reported and the rows after it still run.
 */
#include "platform/machine/keymap.h"

#include <gtest/gtest.h>

namespace {

using pc::Key;
using pc::KeyMods;

const KeyMods kShift{true, false, false}, kCtrl{false, true, false}, kAlt{false, false, true};

TEST(KeyMap, SpecialKeysAsTheBiosGivesThem) {
    struct Case {
        Key key;
        KeyMods mods;
        uint16_t word;
    };
    // A low byte of zero means the press gives no character. Modifiers then show in the high byte:
    // F1 is 3B alone, 54 with Shift, 5E with Ctrl and 68 with Alt.
    const Case cases[] = {
        {Key::Enter, {}, 0x1C0D},   {Key::Esc, {}, 0x011B},     {Key::Backspace, {}, 0x0E08},
        {Key::Tab, {}, 0x0F09},     {Key::Tab, kShift, 0x0F00}, {Key::Up, {}, 0x4800},
        {Key::Down, {}, 0x5000},    {Key::Left, {}, 0x4B00},    {Key::Right, {}, 0x4D00},
        {Key::Home, {}, 0x4700},    {Key::End, {}, 0x4F00},     {Key::PgUp, {}, 0x4900},
        {Key::PgDn, {}, 0x5100},    {Key::Ins, {}, 0x5200},     {Key::Del, {}, 0x5300},
        {Key::F1, {}, 0x3B00},      {Key::F10, {}, 0x4400},     {Key::F11, {}, 0x8500},
        {Key::F12, {}, 0x8600},     {Key::F1, kShift, 0x5400},  {Key::F1, kCtrl, 0x5E00},
        {Key::F1, kAlt, 0x6800},    {Key::F12, kAlt, 0x8C00},   {Key::Right, kCtrl, 0x7400},
        {Key::PgUp, kCtrl, 0x8400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::bios_key(c.key, c.mods), c.word) << std::hex << c.word;
}

TEST(KeyMap, CharacterKeysOfAUsKeyboard) {
    struct Case {
        uint8_t c;
        KeyMods mods;
        uint16_t word;
    };
    // The character already carries its shift: 'a' and 'A' share scan code 1E with no modifier
    // set. Ctrl keeps the low five bits, so '[' (5B) gives 1B. A character on no US key, such as
    // 82, gets scan code 0.
    const Case cases[] = {
        {'a', {}, 0x1E61},   {'A', {}, 0x1E41},   {'z', {}, 0x2C7A},    {'1', {}, 0x0231},
        {'!', {}, 0x0221},   {'0', {}, 0x0B30},   {')', {}, 0x0B29},    {' ', {}, 0x3920},
        {'/', {}, 0x352F},   {'?', {}, 0x353F},   {'`', {}, 0x2960},    {'~', {}, 0x297E},
        {'\\', {}, 0x2B5C},  {'|', {}, 0x2B7C},   {'c', kCtrl, 0x2E03}, {'x', kAlt, 0x2D00},
        {'1', kAlt, 0x7800}, {'0', kAlt, 0x8100}, {'=', kAlt, 0x8300},  {'[', kCtrl, 0x1A1B},
        {0x82, {}, 0x0082},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::bios_key_char(c.c, c.mods), c.word) << c.c << " " << std::hex << c.word;
}

}  // namespace
