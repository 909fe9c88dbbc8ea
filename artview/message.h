// The two boxes every error of the viewer is reported in: the message box with one Ok
// button, and the error box with Retry and Cancel that the critical-error handler shows.
#pragma once

namespace artview {

// The viewer's own messages.
constexpr const char* kNotEnoughMemory = "Not enough memory!";
constexpr const char* kCantOpenFile = "Can't open file!";
constexpr const char* kCantDisplayFile = "Can't display file!";
constexpr const char* kFileIsRip = "File is RIP!";
constexpr const char* kFileIsDamaged = "File is damaged!";

// The button values of the error box.
constexpr int kRetry = 1;
constexpr int kCancel = 3;

// Shows `text` in the box with its Ok button, sounds the bell and waits for Enter; the
// screen under the box is given back. Without room for the box the program ends with
// status 1.
void Message(const char* text);
// The same box with Retry and Cancel; returns kRetry or kCancel as picked with Enter.
int error_win(const char* text);

}  // namespace artview
