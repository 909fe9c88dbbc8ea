/*
 * Replaces waiting with immediate progress: idling jumps the virtual clock to its target, and a
 * keyboard wait runs queued steps until a key arrives.
 */
#include "tests/support/step_frontend.h"

#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

namespace test_support {

std::deque<std::function<void()>>& steps() {
    static std::deque<std::function<void()>> queued;
    return queued;
}

std::unique_ptr<pc::Clock> StepFrontend::make_clock() {
    return std::make_unique<pc::VirtualClock>();
}

void StepFrontend::idle_until(pc::Machine& m, int64_t until) { m.clock().advance_to(until); }

void StepFrontend::keyboard_wanted(pc::Machine& m, bool blocking) {
    while (!m.key_in_buffer() && !steps().empty()) {
        // Taken off the queue before it runs, so a step may queue others.
        std::function<void()> step = std::move(steps().front());
        steps().pop_front();
        step();
    }
    if (blocking && !m.key_in_buffer()) throw KeysUsedUp{};
}

}  // namespace test_support
