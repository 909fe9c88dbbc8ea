// One of libxmp's instruments as an instrument of the module format: the sample its middle
// key plays, as 8-bit data with a forward loop, at the rate that keeps its pitch.
#pragma once

#include <xmp.h>

#include <set>
#include <string>

#include "losses.h"
#include "module.h"
#include "module_format.h"

namespace modmaker {

// What the instruments had that the module format cannot hold, gathered over all of them.
struct InstrumentLosses {
    std::set<std::string> kinds;    // "volume envelopes", "new-note actions", ...
    std::set<int> several_samples;  // instruments whose keys play different samples
};

// Fills `inst` from instrument `index` (0-based) of `module`; `note_shift` gets the
// semitones its notes move by where its rate had to be taken down by octaves to fit.
void read_instrument(const xmp_module& module, int index, Family family, int volume_base,
                     Instrument* inst, int* note_shift, InstrumentLosses* losses);

// One line for each kind of loss in `losses`.
void report_instrument_losses(const InstrumentLosses& losses, Losses* out);

}  // namespace modmaker
