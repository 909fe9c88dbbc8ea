// The PC the renderer draws on: one machine a process, on a frontend with virtual time and
// no display, the graphics interface set up as the viewer sets it up, and DOS seeing every
// host folder (drive C: is the host's root), so an input's folder can be made current and
// the files a picture names are found beside it.
#pragma once

#include <string>

namespace artpack_render {

// Starts the machine; once a process, before any picture.
void start_batch_machine();

// Makes the folder of the host file `host_path` DOS's current directory and gives the
// file's DOS name there. Only the file's own name is looked up by its DOS name: the
// folders above it are entered by their host names, so other processes adding and
// removing entries beside them (a busy /tmp) cannot change what the name means.
void enter_folder_of(const std::string& host_path, std::string* dos_name);

}  // namespace artpack_render
