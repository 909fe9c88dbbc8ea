// Art of the formats the browser's loader table reads (XBin, ArtWorx ADF, iCEDraw IDF,
// PCBoard, TundraDraw, plain text) to a PNG: the picture its loader makes, in its own font
// and palette, or each cell in its exact colours.
#pragma once

#include <string>

#include "artview/sauce.h"

namespace artpack_render {

// Renders the file `dos_name` of `kind` with the record `sauce` as the browser reads it to
// the PNG `output`. "" on success, else why it failed. `note` receives what the user should
// know of a picture that was drawn (its data are damaged; the record's font, when the
// picture is drawn in it), or "".
std::string render_loaded_art(const std::string& dos_name, const artview::SAUCEINFO_T& sauce,
                              int kind, const std::string& output, std::string* note);

}  // namespace artpack_render
