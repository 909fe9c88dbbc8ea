#include "platform/frontend/headless/snapshot.h"

#include <cstdio>

#include "platform/machine/cp437.h"
#include "platform/machine/quoted_name.h"
#include "platform/machine/render.h"
#include "platform/machine/temp_file.h"

namespace pc {

bool write_snapshot(const Machine& m, const std::string& dir, const std::string& name,
                    bool waiting) {
    const std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
    // Snapshots show blinking characters in their "on" half, the cursor shown.
    const Frame frame = render(m.screen, m.snapshot_frame(waiting), Phase{true, true});
    bool ok = write_png(base + ".png", frame);
    if (m.screen.mode == kTextMode) {
        // The rows the text mode shows: 25, or 43 or 50 with the 8x8 font.
        const int rows = m.screen.text_shape.rows;
        ok = write_file_safely(base + ".bin", m.screen.text.data(),
                               static_cast<size_t>(rows) * kColumns * 2) && ok;
        const std::string text = screen_text(m.screen.text.data(), rows);
        ok = write_file_safely(base + ".txt", text.data(), text.size()) && ok;
    }
    if (!ok)
        std::fprintf(stderr, "%s: cannot write the snapshot %s\n", m.program_name().c_str(),
                     quoted_name(base).c_str());
    return ok;
}

}  // namespace pc
