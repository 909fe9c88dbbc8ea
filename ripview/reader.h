// The RIP script reader: reads the picture file one character at a time (a line ends with
// CR LF, LF or CR), writes text lines to the screen and cuts RIP lines ("!" in the first column)
// into commands, each introduced by "|", handed on when the next "|" arrives or the file ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ripview/textfile.h"

namespace ripview {

// Reader state, set to its start values before each picture.
extern std::string CommandBuffer;  // the command being collected, without its framing
extern uint16_t ColumnCount;       // characters seen on the current line
extern bool InRipLine;             // the current line began with "!"
extern bool EscapePending;         // a "\" seen and not yet used up
extern TextFile PictureFile;       // the picture being played

void ResetReader();

using CommandSink = void (*)(const std::string& command);
using TextSink = void (*)(uint8_t c);

// Plays `f` to its end: text characters go to `text`, commands to `command`; then closes
// the file and hands on the last collected command.
void ReadRipScript(TextFile& f, CommandSink command, TextSink text);

// Plays PictureFile onto the graphics screen.
void PlayRipFile();

// Each character through the video BIOS teletype in `colour` on page 0.
void BiosWrite(std::string_view text, uint8_t colour);

}  // namespace ripview
