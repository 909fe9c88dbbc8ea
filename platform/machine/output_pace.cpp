/*
 * Converts between baud and characters a second, and steps a pace through a table of speeds. Steps
 * compare in baud, so a pace between two entries moves to its neighbour on the side asked for.
 */
#include "platform/machine/output_pace.h"

#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

constexpr unsigned kSteps[] = {300, 1200, 2400, 9600, 14400, 19200, 28800, 38400, 57600, 115200};
constexpr unsigned kNoPacing = 0;

unsigned baud_of(unsigned pace) {
    return pace * kBitsPerCharacter;
}
// The remainder is dropped: 9605 baud gives 960 characters a second, which is then named 9600
// baud.
unsigned pace_of(unsigned baud) {
    return baud / kBitsPerCharacter;
}

}  // namespace

std::optional<unsigned> pace_from_setting(const char* text) {
    if (!text) return std::nullopt;
    if (std::strcmp(text, "off") == 0) return kNoPacing;
    char* end = nullptr;
    const long baud = std::strtol(text, &end, 10);
    // Refuses empty text and trailing characters; a number too big for strtol comes back as its
    // limit and fails the range check.
    if (end == text || *end != '\0' || baud < static_cast<long>(kSlowestBaud) ||
        baud > static_cast<long>(kFastestBaud))
        return std::nullopt;
    return pace_of(static_cast<unsigned>(baud));
}

unsigned faster_pace(unsigned pace) {
    if (pace == kNoPacing) return kNoPacing;
    for (unsigned baud : kSteps)
        if (baud > baud_of(pace)) return pace_of(baud);
    return kNoPacing;
}

unsigned slower_pace(unsigned pace) {
    if (pace == kNoPacing) return pace_of(kFastestBaud);
    unsigned slower = pace_of(kSteps[0]);
    // The table ascends, so the last match is the nearest: 5000 is 50000 baud and gives 3840. At
    // 300 baud nothing matches and the pace stays.
    for (unsigned baud : kSteps)
        if (baud < baud_of(pace)) slower = pace_of(baud);
    return slower;
}

std::string pace_name(unsigned pace) {
    return pace == kNoPacing ? "no pacing" : std::to_string(baud_of(pace)) + " baud";
}

}  // namespace pc
