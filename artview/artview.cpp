#include "artview/artview.h"

#include <cstring>
#include <vector>

#include "artview/art_formats.h"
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

constexpr const char* kListFull = "Only 512 entries are listed!";
constexpr const char* kDirGone = "Directory not found, moved up!";

// The drive/directory field of the start screen.
constexpr int kPathColumn = 22;
constexpr int kPathRow = 16;
constexpr size_t kPathSize = 81;
constexpr size_t kMostPathSize = 1 << 20;
constexpr int kRootSeparator = 2;  // where a root path ("C:\") has its backslash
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

// The current drive and directory, however long: the buffer grows until the whole path
// fits. False when it cannot be had.
bool CurrentPath(std::vector<char>& path) {
    path.assign(kPathSize, '\0');
    int result;
    while ((result = pc::current_dir(-1, path.data(), static_cast<int>(path.size()))) ==
               pc::kDosInvalidFunction &&
           path.size() < kMostPathSize)
        path.resize(path.size() * 2);
    return result == pc::kDosOk;
}

void WritePath() {
    std::vector<char> path;
    if (!CurrentPath(path)) path.assign(1, '\0');
    pc::move_cursor(kPathColumn, kPathRow);
    pc::set_text_attr(kPathAttr);
    pc::print("%-54.54s", path.data());
}

// A current directory removed from outside since it was entered: the nearest folder above
// it that is still there becomes current. True when it did.
bool LeaveVanishedDir() {
    std::vector<char> path;
    if (!CurrentPath(path)) return false;
    TakeCriticalAnswer();
    for (bool moved = false;; moved = true) {
        const int result = pc::change_dir(path.data());
        if (result == pc::kDosOk) return moved;
        // Only a folder that is not there; a drive that is not ready is the scans' business,
        // with its own box.
        if (result != pc::kDosPathNotFound || TakeCriticalAnswer() != 0) return false;
        char* last = std::strrchr(path.data(), '\\');
        if (!last || (last == path.data() + kRootSeparator && last[1] == '\0')) return false;
        last[last == path.data() + kRootSeparator ? 1 : 0] = '\0';
    }
}

// The entry table for the current directory. A scan cancelled in the error box goes back to
// the drive that was current before and lists that again; a directory that is gone, to the
// nearest one above it, which is then listed.
void Rebuild(BROWSER_T& b) {
    while (b.rescan) {
        b.list = b.cursor = 0;
        FreeList(dir, b.count);
        b.count = 0;
        TakeListFull();
        b.count = BuildDriveList(dir, 0);
        b.count = BuildDirectoryList(dir, b.count);
        if (b.count >= 0) b.count = BuildFileList(dir, ART_FileSpecs(), b.count);
        if (b.count < 0) {
            b.count = 0;
            pc::set_drive(b.save);
            continue;
        }
        if (LeaveVanishedDir()) {
            WritePath();
            Message(kDirGone);
            continue;
        }
        WritePath();
        b.rescan = false;
        if (TakeListFull()) Message(kListFull);
    }
}

// The file shown as a picture of `kind`, by the viewer of that kind.
void Show(BROWSER_T& b, const char* name, const SAUCEINFO_T& sauce, int kind) {
    switch (kind) {
        case kKindAnsi:
            ANSI_Reader(name, sauce);
            break;
        case kKindBinaryText:
            BIN_Reader(name, sauce);
            break;
        case kKindRip:
            Message(kFileIsRip);
            return;
        default:
            ART_Reader(name, sauce, kind);
            break;
    }
    b.redraw = true;
}

// A file whose record tells nothing (DataType 0), or one without a record that was not
// tagged, is shown as its name says (a name of no kind as ANSI), as long as its art is, in
// the standard settings; the file is left as it is.
void ShowByName(BROWSER_T& b, const char* name) {
    SAUCEINFO_T untagged{};
    untagged.artLength = b.sauce.artLength;
    SAUCE_Settings(&untagged);
    const int kind = ART_KindOfName(name);
    Show(b, name, untagged, kind == kKindNone ? kKindAnsi : kind);
}

// The viewer the record calls for: ANSI art of a character type other than ANSI (an
// animation, Avatar, ...) is played, every other kind shown by its own viewer. A record of
// a type that is no art (graphics, sound, ...) cannot be shown.
void Dispatch(BROWSER_T& b, const char* name) {
    const SAUCEREC& s = b.sauce.rec;
    if (s.DataType == kDataNone) {
        ShowByName(b, name);
        return;
    }
    const int kind = ART_KindOfRecord(s) == kKindNone ? kKindNone : ART_Kind(b.sauce, name);
    if (kind == kKindNone) {
        Message(kCantDisplayFile);
    } else if (kind == kKindAnsi && s.DataType == kDataCharacter && s.FileType != kFileAnsi) {
        ANSI_Viewer(name, b.sauce);
        b.redraw = true;
    } else {
        Show(b, name, b.sauce, kind);
    }
}

// Cancel in the error box gives up on the file: nothing more is tried on it.
void ViewFile(BROWSER_T& b, const char* name) {
    TakeCriticalAnswer();
    while (!ReadSAUCE(name, &b.sauce)) {
        if (GaveUp()) return;
        if (TagSmith(name) != kTagWritten) {
            if (!GaveUp()) ShowByName(b, name);
            b.redraw = true;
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

// The browse loop, until Esc in the list.
void Browse(BROWSER_T& b) {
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
        if (b.keys[0] == pc::kKeyEsc) return;
        if (b.keys[0] == pc::kKeyEnter && b.choice >= 0) Act(b, *dir[b.choice]);
    }
}

// One file named on the command line: shown over the start screen as a pick in the browser
// shows it, tagged first when it has no record.
void ViewOne(BROWSER_T& b, const char* name) {
    ClearScreenLimits();
    LoadScreen(b.program, b.screens, kStartScreen);
    WritePath();
    ViewFile(b, name);
}

}  // namespace

int ArtviewMain(int argc, char** argv) {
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
    if (argc > 1)
        ViewOne(b, argv[1]);
    else
        Browse(b);
    FreeList(dir, b.count);
    ClearScreenLimits();
    pc::normal_cursor();
    pc::set_text_attr(Colours(pc::kLightGrey, pc::kBlack));
    LoadScreen(b.program, b.screens, kExitScreen);
    pc::move_cursor(1, kExitRow);
    return 0;
}

}  // namespace artview
