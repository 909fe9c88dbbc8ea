/*
 * Turns two BIOS key words into one step of the machine's output pace; for other words it returns
 * nullopt and leaves the pace alone, so the caller can pass them on.
 */
#include "platform/frontend/realtime/pace_keys.h"

#include "platform/machine/machine_view.h"
#include "platform/machine/output_pace.h"

namespace pc {

namespace {

constexpr uint16_t kAltPgUp = 0x9900;
constexpr uint16_t kAltPgDn = 0xA100;

}  // namespace

std::optional<std::string> take_pace_key(MachineView& m, uint16_t word) {
    if (word != kAltPgUp && word != kAltPgDn) return std::nullopt;
    const unsigned now = m.output_pace();
    const unsigned pace = word == kAltPgUp ? faster_pace(now) : slower_pace(now);
    m.set_output_pace(pace);
    return pace_name(pace);
}

}  // namespace pc
