// The viewer program: its start-up, the picture list it keeps, the text screens of the
// menu, the closing banner and the abort messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ripview {

constexpr int kMaxEntries = 100;

struct PictureEntry {
    std::string Name;
    std::string Description;
};

enum : int16_t {
    kCollectionList = 1,  // the group's pictures from KOLTRIP.DAT
    kDirectoryList = 2,   // the *.RIP files of the current directory
};

constexpr int16_t kFirstBarRow = 16;  // the menu shows five entries on rows 16 to 20
constexpr int16_t kLastBarRow = 20;
constexpr int16_t kVisibleEntries = kLastBarRow - kFirstBarRow + 1;

extern PictureEntry PictureList[kMaxEntries + 1];  // entries 1 to kMaxEntries
extern int16_t EntryCount;
extern int16_t ListMode;
extern int16_t SelIndex;
extern int16_t BarRow;
extern std::string ListFileName;

// Entry i, or an empty entry outside 1..kMaxEntries.
const PictureEntry& Entry(int i);

// Writes `text` at column x, row y (1-based) in foreground `colour` (with the blink bit).
void WriteAt(int x, int y, uint8_t colour, std::string_view text);
// Decodes the main screen over the whole text screen; `clear` blanks the screen first,
// `version` writes the version over the logo.
void ShowMainScreen(bool clear, bool version);
void ShowHelpScreen();

// Registers the screen driver and the nine stroked fonts the viewer carries: null, or the
// abort message of the first that fails.
const char* InstallGraphics();

// The program entry; never returns. With a file name as its argument it shows only that
// picture and ends after its key.
int ViewerMain(int argc, char** argv);
// The closing banner; ends the program with exit code 1.
[[noreturn]] void ExitScreen();
// A blinking abort line on row 1, a key, then the closing banner.
[[noreturn]] void Abort(std::string_view message);

}  // namespace ripview
