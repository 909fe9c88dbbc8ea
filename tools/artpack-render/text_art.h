// ANSI and binary-text art through the art browser's own record reader, ANSI interpreter
// and player, sized as the browser sizes them, drawn as text cells in the text mode the
// record asks for.
#pragma once

#include <optional>
#include <string>

namespace artpack_render {

enum class PictureKind { Ansi, BinaryText, Rip };

// The kind the file's SAUCE record gives it, when it has a record that tells.
std::optional<PictureKind> recorded_kind(const std::string& dos_name);

// Renders the ANSI or binary-text file `dos_name` to the PNG `output`. An ANSI animation
// (a record of FileType 2, or art that starts over at the top of one screen after drawing)
// is drawn as the browser's player leaves the screen; other ANSI art as its whole picture.
// "" on success, else why it failed. `note` receives what the user should know of a
// picture that was drawn (a font this PC does not have), or "".
std::string render_text_art(const std::string& dos_name, PictureKind kind,
                            const std::string& output, std::string* note);

}  // namespace artpack_render
