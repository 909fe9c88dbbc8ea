// One input file to one PNG: the kind of picture told from its record or its name, then
// drawn by the viewer that shows that kind.
#pragma once

#include <string>

namespace artpack_render {

// Renders the host file `input` to the PNG `output`. "" on success, else why it failed.
std::string render_file(const std::string& input, const std::string& output);

}  // namespace artpack_render
