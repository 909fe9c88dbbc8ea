// A frontend for running a program's procedures inside a test: an unattended machine whose
// keys are given by steps the test queues, each run when the program waits for the
// keyboard with an empty buffer. A blocking wait with no step left throws KeysUsedUp.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/frontend/unattended/unattended.h"

namespace test_support {

using pc::KeysUsedUp;

std::deque<std::function<void()>>& steps();

// The unattended frontend on the queued steps.
std::unique_ptr<pc::Frontend> make_step_frontend();

}  // namespace test_support
