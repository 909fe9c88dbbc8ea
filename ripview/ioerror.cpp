#include "ripview/ioerror.h"

#include "platform/bgi/graphics.h"
#include "platform/program.h"
#include "platform/video.h"

namespace ripview {

void IoErrorExit(int error) {
    // On the graphics screen the report would not be seen.
    if (pc::video_mode() != pc::kTextMode) pc::bgi::close_graphics();
    pc::runtime_error(error);
}

}  // namespace ripview
