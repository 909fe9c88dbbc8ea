// Text art through the art browser's own record reader, ANSI interpreter, player and
// format loaders, sized as the browser sizes them, drawn as text cells in the text mode the
// record (or the picture's own font) asks for.
#pragma once

#include <string>

namespace artpack_render {

// Renders the file `dos_name` of `kind` (an artview::kKind... other than RIP) to the PNG
// `output`. An ANSI animation
// (a record of FileType 2, or art that starts over at the top of one screen after drawing)
// is drawn as the browser's player leaves the screen; other ANSI art as its whole picture;
// the other formats as their loaders make them, in their own fonts and colours.
// "" on success, else why it failed. `note` receives what the user should know of a
// picture that was drawn (a font this PC does not have), or "".
std::string render_text_art(const std::string& dos_name, int kind, const std::string& output,
                            std::string* note);

}  // namespace artpack_render
