#include "artview/artview.h"

#include <cctype>
#include <cstring>

#include "artview/colours.h"
#include "artview/critical.h"
#include "artview/filelist.h"
#include "artview/message.h"
#include "artview/sauce.h"
#include "artview/screens.h"
#include "artview/tagsmith.h"
#include "artview/viewers.h"
#include "artview/window.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"

namespace artview {

namespace {

constexpr const char* kArtFiles = "*.ans *.bin";
constexpr const char* kListFull = "Only 512 entries are listed!";

// The drive/directory field of the start screen.
constexpr int kPathColumn = 22;
constexpr int kPathRow = 16;
constexpr int kPathSize = 81;
constexpr uint8_t kPathAttr = Colours(pc::kWhite, pc::kBlack);

// The browser's list box: one column of five rows and the scroll bar right of it.
constexpr int kListLeft = 5;
constexpr int kListTop = 18;
constexpr int kListWidth = 71;
constexpr int kListRows = 5;
constexpr int kListAttr = Colours(pc::kWhite, pc::kBlack);
constexpr int kBarColumn = 78;
constexpr int kBarAttr = Colours(pc::kBlack, pc::kLightGrey);

constexpr int kExitRow = 24;

// State of the whole run.
struct BROWSER_T {
    const char* program;  // the program file, which holds the screens
    int32_t screens;      // where they begin in it
    KEY_T keys[4];
    bool redraw, rescan;
    int list, cursor, choice, count;
    int save;  // the drive that was current before the last drive change
    SAUCEINFO_T sauce;
};

void WritePath() {
    char path[kPathSize] = "";
    if (pc::current_dir(-1, path, sizeof path) != pc::kDosOk) path[0] = '\0';
    pc::move_cursor(kPathColumn, kPathRow);
    pc::set_text_attr(kPathAttr);
    pc::print("%-54.54s", path);
}

// The entry table for the current directory. A scan cancelled in the error box goes back to
// the drive that was current before and lists that again.
void Rebuild(BROWSER_T& b) {
    while (b.rescan) {
        b.list = b.cursor = 0;
        FreeList(dir, b.count);
        b.count = 0;
        TakeListFull();
        b.count = BuildDriveList(dir, 0);
        b.count = BuildDirectoryList(dir, b.count);
        if (b.count >= 0) b.count = BuildFileList(dir, kArtFiles, b.count);
        if (b.count < 0) {
            b.count = 0;
            pc::set_drive(b.save);
            continue;
        }
        WritePath();
        b.rescan = false;
        if (TakeListFull()) Message(kListFull);
    }
}

// Extensions compare as DOS compares names, without regard to case.
bool SameExtension(const char* a, const char* upper) {
    for (; *a && *upper; ++a, ++upper)
        if (std::toupper(static_cast<unsigned char>(*a)) != *upper) return false;
    return *a == *upper;
}

// A file whose record tells nothing (DataType 0), or one without a record that was not
// tagged, is shown as its name says, as long as its art is, in the standard settings; the
// file is left as it is.
void ShowByName(BROWSER_T& b, const char* name) {
    SAUCEINFO_T untagged{};
    untagged.artLength = b.sauce.artLength;
    SAUCE_Settings(&untagged);
    switch (KindByName(name)) {
        case kShownAsBinaryText:
            BIN_Reader(name, untagged);
            b.redraw = true;
            break;
        case kShownAsRip:
            Message(kFileIsRip);
            break;
        default:
            ANSI_Reader(name, untagged);
            b.redraw = true;
            break;
    }
}

// The viewer the record calls for.
void Dispatch(BROWSER_T& b, const char* name) {
    const SAUCEREC& s = b.sauce.rec;
    if (s.DataType == kDataNone) {
        ShowByName(b, name);
    } else if (s.DataType == kDataCharacter) {
        if (s.FileType == kFileAscii || s.FileType == kFileAnsi) {
            ANSI_Reader(name, b.sauce);
            b.redraw = true;
        } else if (s.FileType == kFileRip) {
            Message(kFileIsRip);
        } else {
            ANSI_Viewer(name, b.sauce);
            b.redraw = true;
        }
    } else if (s.DataType == kDataBinaryText) {
        BIN_Reader(name, b.sauce);
        b.redraw = true;
    } else {
        Message(kCantDisplayFile);
    }
}

void ViewFile(BROWSER_T& b, const char* name) {
    while (!ReadSAUCE(name, &b.sauce)) {
        if (TagSmith(name) != kTagWritten) {
            ShowByName(b, name);
            return;
        }
    }
    Dispatch(b, name);
}

void Act(BROWSER_T& b, const ITEM_T& entry) {
    switch (entry.index) {
        case kDriveEntry:
            b.save = pc::current_drive();
            pc::set_drive(entry.desc[0] - 'A');
            b.rescan = true;
            break;
        case kDirectoryEntry: {
            char name[kDescSize];
            std::strcpy(name, entry.desc);
            const size_t length = std::strlen(name);
            if (length > 0 && name[length - 1] == '\\') name[length - 1] = '\0';
            // A folder that cannot be entered leaves the list to the one that is current.
            pc::change_dir(name);
            b.rescan = true;
            break;
        }
        case kFileEntry: {
            char name[kDescSize];
            EntryFileName(entry, name, sizeof name);
            ViewFile(b, name);
            break;
        }
        default:
            break;
    }
}

}  // namespace

int KindByName(const char* filename) {
    const char* dot = std::strrchr(filename, '.');
    if (!dot || std::strchr(dot, '\\')) return kShownAsAnsi;
    if (SameExtension(dot, ".BIN")) return kShownAsBinaryText;
    if (SameExtension(dot, ".RIP")) return kShownAsRip;
    return kShownAsAnsi;
}

int ArtviewMain(int, char**) {
    static BROWSER_T b;
    b.program = pc::program_path();
    b.screens = ScreensOffset(b.program);
    b.keys[0] = 0;
    b.keys[1] = pc::kKeyEnter;
    b.keys[2] = pc::kKeyEsc;
    b.keys[3] = 0;
    b.redraw = b.rescan = true;
    b.save = pc::current_drive();
    pc::set_critical_handler(handler);
    // Nothing stops a file that plays, but Ctrl+Break still ends the program.
    pc::set_break_checking(true);
    pc::hide_cursor();
    for (;;) {
        ClearScreenLimits();
        if (b.redraw) {
            LoadScreen(b.program, b.screens, kStartScreen);
            WritePath();
            b.redraw = false;
        }
        Rebuild(b);
        b.choice = PickList(kListLeft, kListTop, kListWidth, kListRows, kListAttr, dir, b.count,
                            b.keys, b.list, b.cursor, 1, kBarColumn, kBarAttr);
        if (b.keys[0] == pc::kKeyEsc) break;
        if (b.keys[0] == pc::kKeyEnter && b.choice >= 0) Act(b, *dir[b.choice]);
    }
    FreeList(dir, b.count);
    ClearScreenLimits();
    pc::normal_cursor();
    pc::set_text_attr(Colours(pc::kLightGrey, pc::kBlack));
    LoadScreen(b.program, b.screens, kExitScreen);
    pc::move_cursor(1, kExitRow);
    return 0;
}

}  // namespace artview
