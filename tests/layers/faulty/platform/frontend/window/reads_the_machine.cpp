// A window that reaches into another frontend, into the machine and into a service.
#include "platform/console.h"
#include "platform/frontend/realtime/real_time_frontend.h"
#include "platform/frontend/terminal/tty.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_view.h"
