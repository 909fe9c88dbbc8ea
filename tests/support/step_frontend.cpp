/*
 * Drives an unattended frontend from one process-wide queue: each request for input runs the step
 * at its front.
 */
#include "tests/support/step_frontend.h"

namespace test_support {
namespace {

class Steps final : public pc::KeySource {
   public:
    pc::Given next(pc::MachineView&, bool) override {
        if (steps().empty()) return pc::Given::NoMore;
        // Moved out and popped before it runs, so a step may itself change the queue.
        std::function<void()> step = std::move(steps().front());
        steps().pop_front();
        step();
        return pc::Given::Something;
    }
};

}  // namespace

std::deque<std::function<void()>>& steps() {
    static std::deque<std::function<void()>> queued;
    return queued;
}

std::unique_ptr<pc::Frontend> make_step_frontend() {
    return pc::make_unattended_frontend(std::make_shared<Steps>(), pc::KeysRunOut::Throw);
}

}  // namespace test_support
