// What must be done however the process ends. Every signal whose default action ends the
// process (all but SIGKILL and SIGSTOP can be caught) first runs the steps registered here,
// once, and then takes its course as it would have: the default action, or for a fault the
// processor raised the handler that was there before (a sanitizer's report). A signal the
// process ignores stays ignored, one that has a handler of its own already is left to it,
// and a handler installed later for a signal (SIGINT as Ctrl+Break) takes that signal over.
#pragma once

namespace pc {

// A clean-up step; it runs inside a signal handler, so it must be async-signal-safe.
using EndingStep = void (*)();

// Adds `step` (a step given twice runs once; there is room for eight). The handlers are
// installed by the first call.
void run_on_ending_signal(EndingStep step);

}  // namespace pc
