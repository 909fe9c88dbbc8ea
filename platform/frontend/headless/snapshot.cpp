#include "platform/frontend/headless/snapshot.h"

#include <cstdio>

#include "platform/machine/cp437.h"
#include "platform/machine/quoted_name.h"
#include "platform/present/render.h"
#include "platform/machine/temp_file.h"

namespace pc {

bool write_snapshot(const Machine& m, const std::string& dir, const std::string& name,
                    bool waiting) {
    const std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
    // Snapshots show blinking characters in their "on" half, the cursor shown.
    const Frame frame = render(m.screen, m.snapshot_frame(waiting), Phase{true, true});
    bool ok = write_png(base + ".png", frame);
    if (m.screen.mode == kTextMode) {
        ok = write_file_safely(base + ".bin", m.screen.text.data(), m.screen.text.size()) && ok;
        const std::string text = screen_text(m.screen.text.data());
        ok = write_file_safely(base + ".txt", text.data(), text.size()) && ok;
    }
    if (!ok)
        std::fprintf(stderr, "%s: cannot write the snapshot %s\n", m.program_name().c_str(),
                     quoted_name(base).c_str());
    return ok;
}

}  // namespace pc
