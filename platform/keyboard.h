// The keyboard: BIOS key words (scan code high byte, character low byte), the byte-wise
// reader, the key-waiting test and DOS line input.
#pragma once

#include <cstdint>

// The scan codes, character codes and key words of the keys (kScanEsc, kKeyEnter ...).
#include "platform/machine/bios_keys.h"

namespace pc {

// Waits for a key and returns its BIOS word.
uint16_t get_key();
// True when a key is waiting; the key stays in the buffer.
bool key_waiting();
// The byte-wise reader: a character key as its code, an extended key as 0 and then its
// scan code on the next call. With this reader Ctrl+Break ends the program with status
// 255 at its next key read or console write.
int read_key_byte();
// Ctrl+Break checking (DOS function 33h): while it is on, Ctrl+Break ends the program with
// status 255 at its next key read or console write, whichever reader the program uses.
// Off (the start state), get_key gives Ctrl+Break as its key word; the byte-wise reader
// switches it on.
void set_break_checking(bool on);
// DOS buffered input into `buffer` (NUL-terminated): at most capacity - 1 characters,
// echoed at the cursor; Backspace erases, Enter ends. Returns the count.
int read_line(char* buffer, int capacity);

}  // namespace pc
