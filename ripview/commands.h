// The drawing commands: one RIP command text, recognised by its first character (or "1"
// and its second character for level 1), carried out through the graphics interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ripview {

// The colour of the pixel command, set only by the colour command; it carries over from
// one picture to the next.
extern uint16_t PixelColour;
// The one-image clipboard, a stored image in the graphics interface's form; empty when it
// holds none.
extern std::vector<uint8_t> Clipboard;

void EmptyClipboard();

// Carries out the command text s (without its framing characters); a command the viewer
// does not know is ignored.
void ExecuteCommand(const std::string& s);

// Level-1 commands: the clipboard, icons and the region copy.
void GetImageCommand(std::string_view s);
void PutImageCommand(std::string_view s);
void LoadIcon(std::string_view s);
void CopyRegion(std::string_view s);

// Polygons and the Bezier curve.
void PolygonCommand(std::string_view s);
void FilledPolygonCommand(std::string_view s);
void PolylineCommand(std::string_view s);
void DrawBezier(std::string_view s);

}  // namespace ripview
