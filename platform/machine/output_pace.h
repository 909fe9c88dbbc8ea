// The pace of paced console output (the direct ANSI player's), as a modem link's speed:
// the setting ARTPACK_BAUD at start (300 to 115200 baud, or "off" for no pacing) and the
// steps through the usual modem speeds that the frontends' pace keys take. A character is
// ten bits on the line (start bit, eight data bits, stop bit). A pace of 0 is no pacing.
#pragma once

#include <optional>
#include <string>

namespace pc {

constexpr const char* kPaceSetting = "ARTPACK_BAUD";
constexpr unsigned kBitsPerCharacter = 10;
constexpr unsigned kSlowestBaud = 300;
constexpr unsigned kFastestBaud = 115200;
// Without a setting: about 5,000 characters a second, as a period PC showed them over a
// fast modem link.
constexpr unsigned kDefaultOutputPace = 5000;

// Characters a second for a setting's text ("9600", "off"); nothing for any other text.
std::optional<unsigned> pace_from_setting(const char* text);

// One step faster or slower among 300, 1200, 2400, 9600, 14400, 19200, 28800, 38400, 57600
// and 115200 baud and no pacing, from any pace.
unsigned faster_pace(unsigned pace);
unsigned slower_pace(unsigned pace);
// "9600 baud", or "no pacing".
std::string pace_name(unsigned pace);

}  // namespace pc
