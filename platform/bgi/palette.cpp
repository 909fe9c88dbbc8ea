// The palette: the 16 attribute colours of the EGA screen, each set to one of the 64 EGA
// colours through the machine's palette registers.
#include "platform/bgi/graphics.h"
#include "platform/bgi/interface.h"
#include "platform/video.h"

namespace pc::bgi {

namespace {

bool is_value(int value) {
    return value >= 0 && value <= kMaxPaletteValue;
}

}  // namespace

void set_palette(int entry, int value) {
    if (!ready()) return;
    if (entry < 0 || entry >= kPaletteSize || !is_value(value)) {
        note(kError);
        return;
    }
    set_palette_register(entry, value);
}

// A negative value keeps its entry; a value above the EGA colours keeps it too and fails.
void set_whole_palette(const std::array<int8_t, kPaletteSize>& values) {
    if (!ready()) return;
    for (int entry = 0; entry < kPaletteSize; ++entry) {
        const int value = values[entry];
        if (is_value(value))
            set_palette_register(entry, value);
        else if (value > kMaxPaletteValue)
            note(kError);
    }
}

}  // namespace pc::bgi
