#include "ripview/ioerror.h"

#include "platform/bgi/graphics.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/video.h"

namespace {
constexpr int kBiosTextMode = 0x03;
}

void IoErrorExit(int error) {
    // On the graphics screen the report would not be seen.
    if (pc::video_mode() != kBiosTextMode) pc::bgi::close_graphics();
    pc::print("Runtime error %u at 0000:0000.", static_cast<unsigned>(error));
    pc::dos_exit(error);
}
