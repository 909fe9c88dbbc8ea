// The BIOS's key words as the machine's keyboard buffer holds them: scan code in the high
// byte, character code in the low byte. The keyboard service (keyboard.h) gives them to
// the programs.
#pragma once

#include <cstdint>

namespace pc {

// BIOS scan codes of the keys programs test for: the high byte of a key word, and the
// second byte the byte-wise reader gives for an extended key.
enum ScanCode : uint8_t {
    kScanEsc = 0x01,
    kScanBackspace = 0x0E,
    kScanTab = 0x0F,
    kScanEnter = 0x1C,
    kScanSpace = 0x39,
    kScanF1 = 0x3B,
    kScanF2 = 0x3C,
    kScanF3 = 0x3D,
    kScanF4 = 0x3E,
    kScanF5 = 0x3F,
    kScanF6 = 0x40,
    kScanF7 = 0x41,
    kScanF8 = 0x42,
    kScanF9 = 0x43,
    kScanF10 = 0x44,
    kScanHome = 0x47,
    kScanUp = 0x48,
    kScanPgUp = 0x49,
    kScanLeft = 0x4B,
    kScanRight = 0x4D,
    kScanEnd = 0x4F,
    kScanDown = 0x50,
    kScanPgDn = 0x51,
    kScanIns = 0x52,
    kScanDel = 0x53,
    kScanF11 = 0x85,
    kScanF12 = 0x86,
};

// Character codes of the keys that have one.
enum KeyChar : uint8_t {
    kCharExtended = 0,  // the byte-wise reader's first byte of an extended key
    kCharBackspace = 8,
    kCharTab = 9,
    kCharEnter = 13,
    kCharEsc = 27,
    kCharSpace = 32,
};

constexpr uint16_t key_word(uint8_t scan, uint8_t character) {
    return static_cast<uint16_t>(scan << 8 | character);
}

// Key words as get_key returns them, unshifted.
enum KeyWord : uint16_t {
    kKeyEsc = key_word(kScanEsc, kCharEsc),
    kKeyBackspace = key_word(kScanBackspace, kCharBackspace),
    kKeyTab = key_word(kScanTab, kCharTab),
    kKeyEnter = key_word(kScanEnter, kCharEnter),
    kKeySpace = key_word(kScanSpace, kCharSpace),
    kKeyF1 = key_word(kScanF1, 0),
    kKeyF2 = key_word(kScanF2, 0),
    kKeyF3 = key_word(kScanF3, 0),
    kKeyF4 = key_word(kScanF4, 0),
    kKeyF5 = key_word(kScanF5, 0),
    kKeyF6 = key_word(kScanF6, 0),
    kKeyF7 = key_word(kScanF7, 0),
    kKeyF8 = key_word(kScanF8, 0),
    kKeyF9 = key_word(kScanF9, 0),
    kKeyF10 = key_word(kScanF10, 0),
    kKeyHome = key_word(kScanHome, 0),
    kKeyUp = key_word(kScanUp, 0),
    kKeyPgUp = key_word(kScanPgUp, 0),
    kKeyLeft = key_word(kScanLeft, 0),
    kKeyRight = key_word(kScanRight, 0),
    kKeyEnd = key_word(kScanEnd, 0),
    kKeyDown = key_word(kScanDown, 0),
    kKeyPgDn = key_word(kScanPgDn, 0),
    kKeyIns = key_word(kScanIns, 0),
    kKeyDel = key_word(kScanDel, 0),
    kKeyF11 = key_word(kScanF11, 0),
    kKeyF12 = key_word(kScanF12, 0),
};
// The word the BIOS puts in the buffer for Ctrl+Break.
constexpr uint16_t kCtrlBreakWord = 0x0000;

}  // namespace pc
