// A program cannot reach the DOS internals.
#include "platform/dos/host.h"
