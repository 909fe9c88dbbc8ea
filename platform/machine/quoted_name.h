// A file name (or any outside text) as a message on standard error shows it. A name of
// printable UTF-8 is shown as it is; one holding control bytes (C0, DEL), C1 controls or
// bytes that are no UTF-8 is shown in double quotes with those written as escapes (\n, \t,
// \x1b, \xc2\x9b, ...), and with \" and \\ for quotes and backslashes, so no name can move
// the cursor, set a title, fill the paste buffer or start a line of its own.
#pragma once

#include <string>
#include <string_view>

namespace pc {

std::string quoted_name(std::string_view name);
// The same escapes without the quotes, for outside text a message already puts in quotes
// (a setting's value, a line of a key script).
std::string escaped_text(std::string_view text);

}  // namespace pc
