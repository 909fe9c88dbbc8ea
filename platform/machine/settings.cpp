/*
 * Fills the settings value from environment variables: the texts pass through one helper that
 * supplies a default, the pace through another that parses it and names a bad value on standard
 * error.
 */
#include "platform/machine/settings.h"

#include <cstdio>
#include <cstdlib>

#include "platform/machine/quoted_name.h"

namespace pc {
namespace {

std::string setting(const char* name, const char* fallback = "") {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty ARTPACK_FRONTEND still gives "auto".
    return value && *value ? value : fallback;
}

unsigned pace_setting(unsigned fallback) {
    const char* text = std::getenv(kPaceSetting);
    if (!text) return fallback;
    if (std::optional<unsigned> pace = pace_from_setting(text)) return *pace;
    std::fprintf(stderr, "%s: ignoring \"%s\" (%u to %u baud, or off)\n", kPaceSetting,
                 escaped_text(text).c_str(), kSlowestBaud, kFastestBaud);
    return fallback;
}

}  // namespace

Settings settings_from_environment() {
    Settings s;
    s.frontend = setting("ARTPACK_FRONTEND", "auto");
    s.drives = setting("ARTPACK_DRIVES");
    s.output_pace = pace_setting(kDefaultOutputPace);
    s.keys = setting("ARTPACK_KEYS");
    s.snap_dir = setting("ARTPACK_SNAP_DIR");
    s.wav = setting("ARTPACK_WAV");
    return s;
}

}  // namespace pc
