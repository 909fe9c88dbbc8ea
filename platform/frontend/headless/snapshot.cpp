/*
 * Takes one look at the machine, draws it as a PNG and, in text mode, also saves the raw cells and
 * their text. The callback fills local copies, and the files are written from those after the
 * look.
 */
#include "platform/frontend/headless/snapshot.h"

#include <cstdio>
#include <vector>

#include "platform/machine/cp437.h"
#include "platform/machine/quoted_name.h"
#include "platform/machine/temp_file.h"
#include "platform/present/render.h"

namespace pc {

bool write_snapshot(MachineView& m, const std::string& dir, const std::string& name, bool waiting) {
    const std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
    Frame frame;
    std::vector<uint8_t> text;  // in text mode, the rows it shows: 25, or 43 or 50 (8x8 font)
    int rows = 0;
    m.look(waiting ? Shot::Waiting : Shot::Polling, [&](const Picture& p) {
        // Snapshots show blinking characters in their "on" half, the cursor shown.
        frame = render(p.screen, p.dac, Phase{true, true});
        // Leaving `text` empty here is what later limits a graphics screen to the PNG.
        if (p.screen.mode != kTextMode) return;
        rows = p.screen.text_shape.rows;
        const auto* cells = p.screen.text.data();
        // Two bytes a cell: 25 rows of 80 columns give 4000 bytes, 50 rows 8000.
        text.assign(cells, cells + static_cast<size_t>(rows) * kColumns * 2);
    });
    bool ok = write_png(base + ".png", frame);
    if (!text.empty()) {
        // The write stands before `&& ok`, so an earlier failure does not keep it from being
        // tried.
        ok = write_file_safely(base + ".bin", text.data(), text.size()) && ok;
        const std::string lines = screen_text(text.data(), rows);
        ok = write_file_safely(base + ".txt", lines.data(), lines.size()) && ok;
    }
    if (!ok)
        std::fprintf(stderr, "%s: cannot write the snapshot %s\n", m.program_name().c_str(),
                     quoted_name(base).c_str());
    return ok;
}

}  // namespace pc
