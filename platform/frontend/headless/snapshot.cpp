#include "platform/frontend/headless/snapshot.h"

#include <array>
#include <cstdio>
#include <optional>

#include "platform/machine/cp437.h"
#include "platform/machine/quoted_name.h"
#include "platform/machine/temp_file.h"
#include "platform/present/render.h"

namespace pc {

bool write_snapshot(MachineView& m, const std::string& dir, const std::string& name,
                    bool waiting) {
    const std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
    Frame frame;
    std::optional<std::array<uint8_t, kTextBufferBytes>> text;
    m.look(waiting ? Shot::Waiting : Shot::Polling, [&](const Picture& p) {
        // Snapshots show blinking characters in their "on" half, the cursor shown.
        frame = render(p.screen, p.dac, Phase{true, true});
        if (p.screen.mode == kTextMode) text = p.screen.text;
    });
    bool ok = write_png(base + ".png", frame);
    if (text) {
        ok = write_file_safely(base + ".bin", text->data(), text->size()) && ok;
        const std::string lines = screen_text(text->data());
        ok = write_file_safely(base + ".txt", lines.data(), lines.size()) && ok;
    }
    if (!ok)
        std::fprintf(stderr, "%s: cannot write the snapshot %s\n", m.program_name().c_str(),
                     quoted_name(base).c_str());
    return ok;
}

}  // namespace pc
