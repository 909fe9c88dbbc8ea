// A program cannot reach the machine core.
#include "platform/machine/machine.h"
