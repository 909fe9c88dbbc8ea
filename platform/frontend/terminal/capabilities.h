// What the terminal can do beyond cells, as it answers when asked: sixel graphics (in its
// device attributes), kitty graphics and kitty's keyboard protocol.
#pragma once

#include <vector>

#include "platform/frontend/terminal/key_decoder.h"
#include "platform/frontend/terminal/tty.h"

namespace pc::term {

struct Capabilities {
    bool sixel = false;
    bool kitty_graphics = false;
    bool kitty_keyboard = false;
};

// Host time in ns on the monotonic clock, as the decoder counts it.
int64_t host_ns();

// Sends the queries and reads the answers until the device attributes come (every
// terminal answers those) or a short time passes. Keys typed meanwhile are kept in `keys`.
Capabilities query_capabilities(const Tty& tty, KeyDecoder& decoder, std::vector<InputEvent>& keys);

}  // namespace pc::term
