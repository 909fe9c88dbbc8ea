// The menus TagSmith writes before it asks for a type: one line a type, each ended by CR LF.
#pragma once

namespace artview {

struct MENU_T {
    const char* const* lines;
    int count;
};

extern const MENU_T kDataTypeMenu;
extern const MENU_T kCharacterMenu;
extern const MENU_T kVectorMenu;
// The graphics and sound menus come in two parts with "Press any key..." between them.
extern const MENU_T kGraphicsMenuFirst, kGraphicsMenuSecond;
extern const MENU_T kSoundMenuFirst, kSoundMenuSecond;

constexpr int kDataTypes = 7;       // None to XBin
constexpr int kCharacterTypes = 9;  // ASCII to TundraDraw
constexpr int kGraphicsTypes = 14;
constexpr int kVectorTypes = 4;
constexpr int kSoundTypes = 22;
constexpr int kFirstSampleType = 16;  // the raw samples, which have a sampling rate
constexpr int kLastSampleType = 19;

// A whole menu: an empty line before it (CR LF LF), its lines, an empty line after it.
void WriteMenu(const MENU_T& menu);
// The first part of a two-part menu: the empty line before it and its lines.
void WriteMenuStart(const MENU_T& menu);
// The second part: its lines and the empty line after it.
void WriteMenuLines(const MENU_T& menu);

}  // namespace artview
