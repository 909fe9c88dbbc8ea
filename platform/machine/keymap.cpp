/*
 * Turns key presses into BIOS key words by table lookup. Special keys have a row with one word per
 * modifier; character keys go through a table of scan codes, from which the word is put together,
 * with separate rules for Alt and Ctrl. Key names from a script are looked up in the special key
 * table too, so one row serves both the name and the words.
 */
#include "platform/machine/keymap.h"

#include <array>
#include <cctype>

namespace pc {
namespace {

// Key words of each special key: plain, Shift, Ctrl, Alt.
struct SpecialRow {
    Key key;
    const char* name;
    uint16_t plain, shift, ctrl, alt;
};
// Rows must stand in the order of the Key enumerators, because bios_key indexes the table by the
// enum value. A key added to one must be added at the same place in the other.
constexpr SpecialRow kSpecial[] = {
    {Key::Esc, "Esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {Key::Enter, "Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {Key::Backspace, "Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {Key::Tab, "Tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {Key::Space, "Space", 0x3920, 0x3920, 0x3920, 0x3920},
    {Key::Up, "Up", 0x4800, 0x4800, 0x8D00, 0x9800},
    {Key::Down, "Down", 0x5000, 0x5000, 0x9100, 0xA000},
    {Key::Left, "Left", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {Key::Right, "Right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {Key::Home, "Home", 0x4700, 0x4700, 0x7700, 0x9700},
    {Key::End, "End", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {Key::PgUp, "PgUp", 0x4900, 0x4900, 0x8400, 0x9900},
    {Key::PgDn, "PgDn", 0x5100, 0x5100, 0x7600, 0xA100},
    {Key::Ins, "Ins", 0x5200, 0x5200, 0x9200, 0xA200},
    {Key::Del, "Del", 0x5300, 0x5300, 0x9300, 0xA300},
    {Key::F1, "F1", 0x3B00, 0x5400, 0x5E00, 0x6800},
    {Key::F2, "F2", 0x3C00, 0x5500, 0x5F00, 0x6900},
    {Key::F3, "F3", 0x3D00, 0x5600, 0x6000, 0x6A00},
    {Key::F4, "F4", 0x3E00, 0x5700, 0x6100, 0x6B00},
    {Key::F5, "F5", 0x3F00, 0x5800, 0x6200, 0x6C00},
    {Key::F6, "F6", 0x4000, 0x5900, 0x6300, 0x6D00},
    {Key::F7, "F7", 0x4100, 0x5A00, 0x6400, 0x6E00},
    {Key::F8, "F8", 0x4200, 0x5B00, 0x6500, 0x6F00},
    {Key::F9, "F9", 0x4300, 0x5C00, 0x6600, 0x7000},
    {Key::F10, "F10", 0x4400, 0x5D00, 0x6700, 0x7100},
    {Key::F11, "F11", 0x8500, 0x8700, 0x8900, 0x8B00},
    {Key::F12, "F12", 0x8600, 0x8800, 0x8A00, 0x8C00},
};

// The printable ASCII keys: the scan code of the key that types each character, and
// whether Shift is needed. Index = character - 0x20.
struct CharKey {
    uint8_t scan;
    bool shifted;
};
// The 95 entries cover 0x20 to 0x7E, and a caller must rule out other characters before indexing.
// 'A' (0x41) is entry 33 and 'a' (0x61) entry 65: both have scan code 0x1E, and only the shifted
// flag differs.
constexpr CharKey kCharKeys[95] = {
    {0x39, 0}, {0x02, 1}, {0x28, 1}, {0x04, 1}, {0x05, 1}, {0x06, 1}, {0x08, 1}, {0x28, 0},
    {0x0A, 1}, {0x0B, 1}, {0x09, 1}, {0x0D, 1}, {0x33, 0}, {0x0C, 0}, {0x34, 0}, {0x35, 0},
    {0x0B, 0}, {0x02, 0}, {0x03, 0}, {0x04, 0}, {0x05, 0}, {0x06, 0}, {0x07, 0}, {0x08, 0},
    {0x09, 0}, {0x0A, 0}, {0x27, 1}, {0x27, 0}, {0x33, 1}, {0x0D, 0}, {0x34, 1}, {0x35, 1},
    {0x03, 1}, {0x1E, 1}, {0x30, 1}, {0x2E, 1}, {0x20, 1}, {0x12, 1}, {0x21, 1}, {0x22, 1},
    {0x23, 1}, {0x17, 1}, {0x24, 1}, {0x25, 1}, {0x26, 1}, {0x32, 1}, {0x31, 1}, {0x18, 1},
    {0x19, 1}, {0x10, 1}, {0x13, 1}, {0x1F, 1}, {0x14, 1}, {0x16, 1}, {0x2F, 1}, {0x11, 1},
    {0x2D, 1}, {0x15, 1}, {0x2C, 1}, {0x1A, 0}, {0x2B, 0}, {0x1B, 0}, {0x07, 1}, {0x0C, 1},
    {0x29, 0}, {0x1E, 0}, {0x30, 0}, {0x2E, 0}, {0x20, 0}, {0x12, 0}, {0x21, 0}, {0x22, 0},
    {0x23, 0}, {0x17, 0}, {0x24, 0}, {0x25, 0}, {0x26, 0}, {0x32, 0}, {0x31, 0}, {0x18, 0},
    {0x19, 0}, {0x10, 0}, {0x13, 0}, {0x1F, 0}, {0x14, 0}, {0x16, 0}, {0x2F, 0}, {0x11, 0},
    {0x2D, 0}, {0x15, 0}, {0x2C, 0}, {0x1A, 1}, {0x2B, 1}, {0x1B, 1}, {0x29, 1},
};

constexpr uint8_t kScanDigit1 = 0x02, kScanEquals = 0x0D;  // the top row: 1 ... 0 - =
constexpr uint8_t kAltDigitBase = 0x78;  // Alt+1 .. Alt+0, Alt+-, Alt+= give 78h..83h

// Ctrl forms of the punctuation keys that have one.
struct CtrlPunct {
    char c;
    uint16_t word;
};
// Characters typed by the same key appear once for each Shift state, with the same word: '2' and
// '@', '6' and '^', '-' and '_'.
constexpr CtrlPunct kCtrlPunct[] = {
    {'[', 0x1A1B}, {']', 0x1B1D}, {'\\', 0x2B1C}, {'-', 0x0C1F}, {'2', 0x0300},
    {'6', 0x071E}, {'@', 0x0300}, {'^', 0x071E},  {'_', 0x0C1F},
};

uint16_t word_of(uint8_t scan, uint8_t c) {
    return static_cast<uint16_t>(scan << 8 | c);
}

}  // namespace

// With several modifiers held, Alt wins over Ctrl and Ctrl over Shift; the words are not combined.
uint16_t bios_key(Key key, KeyMods mods) {
    const SpecialRow& row = kSpecial[static_cast<int>(key)];
    if (mods.alt) return row.alt;
    if (mods.ctrl) return row.ctrl;
    if (mods.shift) return row.shift;
    return row.plain;
}

uint16_t bios_key_char(uint8_t c, KeyMods mods) {
    // Keeps the table index in range. Control codes and 0x7F give 0; bytes from 0x80 up pass
    // through as their own word, with scan code 0, unless Ctrl or Alt is held.
    if (c < 0x20 || c > 0x7E) return c >= 0x80 && !mods.ctrl && !mods.alt ? c : 0;
    const CharKey& key = kCharKeys[c - 0x20];
    // Space has a row among the special keys, so its word comes from there for every modifier.
    if (c == ' ') return bios_key(Key::Space, mods);
    const bool letter = std::isalpha(c) != 0;
    if (mods.alt) {
        // Unshifted keys of the top row get codes of their own in place of their scan codes: '1'
        // (scan 0x02) gives 0x7800, '0' (0x0B) gives 0x8100 and '=' (0x0D) gives 0x8300. Other
        // keys keep the scan code with character 0, so Alt+A is 0x1E00.
        if (key.scan >= kScanDigit1 && key.scan <= kScanEquals && !key.shifted)
            return word_of(static_cast<uint8_t>(kAltDigitBase + key.scan - kScanDigit1), 0);
        return word_of(key.scan, 0);
    }
    if (mods.ctrl) {
        // Letters become control codes 1 to 26 whatever their case: 'c' and 'C' both give 0x2E03.
        if (letter) return word_of(key.scan, static_cast<uint8_t>(std::tolower(c) - 'a' + 1));
        for (const CtrlPunct& p : kCtrlPunct)
            if (p.c == c) return p.word;
        return 0;
    }
    // Shift is already part of the character, so mods.shift is not consulted here: 'a' gives
    // 0x1E61 and 'A' 0x1E41.
    return word_of(key.scan, c);
}

// Only whole names match, with case ignored: "pgup" finds PgUp, while an empty or unknown name
// gives nullopt. The size check comes first, so the loop can index both strings by the same
// position.
std::optional<Key> key_by_name(std::string_view name) {
    for (const SpecialRow& row : kSpecial) {
        std::string_view n = row.name;
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(n[i])) !=
                std::tolower(static_cast<unsigned char>(name[i])))
                same = false;
        if (same) return row.key;
    }
    return std::nullopt;
}

}  // namespace pc
