// One input file to one PNG: the kind of picture told from its record or its name (or
// given), then drawn by the viewer that shows that kind.
#pragma once

#include <string>

namespace artpack_render {

// Renders the host file `input` to the PNG `output` as a picture of `forced_kind` (an
// artview::kKind...), or of the kind its record or name says for artview::kKindNone. ""
// on success, else why it failed: a file of no art kind is refused.
std::string render_file(const std::string& input, const std::string& output, int forced_kind);

}  // namespace artpack_render
