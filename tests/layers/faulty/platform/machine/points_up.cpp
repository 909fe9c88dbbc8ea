// The machine reaching up into a service header.
#include "platform/machine/screen.h"
#include "platform/video.h"
