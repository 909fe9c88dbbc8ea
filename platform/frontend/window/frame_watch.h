// The window presents a frame only when the picture would differ from the one on show:
// the screen state, the DAC of every shown scan line and the blink phases that are seen
// at all (a screen with nothing blinking and no cursor looks the same in every phase).
// Checked once a beam frame, so an unchanging screen costs a comparison and no drawing.
#pragma once

#include <vector>

#include "platform/machine/blink_phase.h"
#include "platform/machine/screen.h"
#include "platform/present/render.h"

namespace pc {

// How a picture differs from the one on show: not at all, in its blink phases only (the
// frames of each phase can be kept and shown again), or in what it shows.
enum class FrameChange { None, Phase, Content };

class FrameWatch {
   public:
    // How `screen` with `dac` and `phase` would look different from the picture last
    // taken (Content before the first).
    FrameChange change(const Screen& screen, const FrameDac& dac, Phase phase) const;
    // Remembers the picture as the one on show; render it from screen()/dac()/phase().
    void take(const Screen& screen, const FrameDac& dac, Phase phase);
    // When `screen` in `phase` is the picture taken but for the colours the beam drew
    // with (a raster effect that moved), the runs of scan lines whose colours differ with
    // `dac`; nothing otherwise (the picture differs in more, or not at all).
    std::vector<LineSpan> changed_lines(const Screen& screen, const FrameDac& dac,
                                        Phase phase) const;
    // The same picture with the colours of `dac`.
    void take_dac(const FrameDac& dac) { dac_ = dac; }
    // The same picture in another blink phase.
    void take_phase(Phase phase) { phase_ = phase; }

    const Screen& screen() const { return screen_; }
    const FrameDac& dac() const { return dac_; }
    Phase phase() const { return phase_; }

   private:
    bool taken_ = false;
    Screen screen_;
    FrameDac dac_;
    Phase phase_;
};

}  // namespace pc
