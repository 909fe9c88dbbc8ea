// ANSI and binary-text art through the art browser's own record reader and ANSI
// interpreter, sized as the browser sizes them, drawn as text cells.
#pragma once

#include <optional>
#include <string>

namespace artpack_render {

enum class PictureKind { Ansi, BinaryText, Rip };

// The kind the file's SAUCE record gives it, when it has a record that tells.
std::optional<PictureKind> recorded_kind(const std::string& dos_name);

// Renders the ANSI or binary-text file `dos_name` to the PNG `output`. "" on success,
// else why it failed.
std::string render_text_art(const std::string& dos_name, PictureKind kind,
                            const std::string& output);

}  // namespace artpack_render
