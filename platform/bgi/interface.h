// The one graphics interface of the process: its drawing engine over page 0 of the
// machine's EGA framebuffer, whether it is open, and the result of the last failed call.
#pragma once

#include "platform/bgi/canvas.h"

namespace pc::bgi {

struct Interface {
    Canvas canvas;
    bool open = false;
    bool driver_registered = false;
    int previous_mode = kTextMode;
    int result = kOk;
};

Interface& interface();

// Whether the screen is open; when it is not, the call fails with kNotOpened.
bool ready();
// Keeps a failed call's result for error_result().
void note(int result);

}  // namespace pc::bgi
