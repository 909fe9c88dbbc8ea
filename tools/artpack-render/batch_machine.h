// The PC the renderer draws on: one machine a process, on a frontend with virtual time and
// no display, the graphics interface set up as the viewer sets it up, and DOS seeing every
// host folder (drive C: is the host's root), so an input's folder can be made current and
// the files a picture names are found beside it.
#pragma once

#include <string>

namespace artpack_render {

// Starts the machine; once a process, before any picture.
void start_batch_machine();

// The DOS name of a host file or folder; false when it has none.
bool dos_name_of(const std::string& host_path, std::string* dos_name);

}  // namespace artpack_render
