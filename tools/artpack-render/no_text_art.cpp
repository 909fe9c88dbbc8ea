// A build without the art browser's library: its record reader and ANSI interpreter are
// not there, so only RIP pictures can be rendered.
#include "tools/artpack-render/text_art.h"

namespace artpack_render {

std::optional<PictureKind> recorded_kind(const std::string&) { return std::nullopt; }

std::string render_text_art(const std::string&, PictureKind, const std::string&) {
    return "ANSI and binary text cannot be rendered: this build has no artview library";
}

}  // namespace artpack_render
