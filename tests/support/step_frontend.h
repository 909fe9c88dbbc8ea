// A frontend for running a program's procedures inside a test: virtual time, and keys
// given by steps the test queues, each run when the program waits for the keyboard with
// an empty buffer. A blocking wait with no step left throws KeysUsedUp.
#pragma once

#include <deque>
#include <functional>

#include "platform/frontend/frontend.h"

namespace test_support {

struct KeysUsedUp {};

std::deque<std::function<void()>>& steps();

class StepFrontend final : public pc::Frontend {
public:
    std::unique_ptr<pc::Clock> make_clock() override;
    void open(pc::Machine&) override {}
    void pump(pc::Machine&) override {}
    void idle_until(pc::Machine& m, int64_t until) override;
    void keyboard_wanted(pc::Machine& m, bool blocking) override;
    void close(pc::Machine&, int) override {}
};

}  // namespace test_support
