// A headless frontend that takes the real-time family's loops and the timer chip.
#include "platform/frontend/realtime/real_time_frontend.h"
#include "platform/frontend/unattended/unattended.h"
#include "platform/machine/timer_chip.h"
