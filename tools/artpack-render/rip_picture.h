// A RIP picture through the viewer's own reader and drawing commands: the 640 x 350 screen
// as the viewer shows it once the picture has played to its end.
#pragma once

#include <string>

#include "platform/present/render.h"

namespace artpack_render {

// Plays the RIP file `dos_name` of the current directory (where the icons it names are
// looked for too) from a fresh picture screen into `frame`. "" on success, else why it
// could not be played.
std::string render_rip_picture(const std::string& dos_name, pc::Frame* frame);

}  // namespace artpack_render
