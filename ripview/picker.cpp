#include "ripview/picker.h"

#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "ripview/files.h"
#include "ripview/opening.h"
#include "ripview/picturelist.h"
#include "ripview/viewer.h"

namespace ripview {

namespace {

// Keys as the byte-wise reader returns them: an extended key arrives as 0 and then its
// scan code, which the menu takes as the character of the same value (F1 as ';', Up as
// 'H', Down as 'P').
enum : int {
    kKeyEnter = pc::kCharEnter,
    kKeyEsc = pc::kCharEsc,
    kKeyF1 = pc::kScanF1,
    kKeyF2 = pc::kScanF2,
    kKeyF3 = pc::kScanF3,
    kKeyUp = pc::kScanUp,
    kKeyDown = pc::kScanDown,
};

constexpr int kNameColumn = 15;
constexpr int kNameWidth = 15;
constexpr int kDescriptionColumn = 32;
constexpr int kDescriptionWidth = 35;
constexpr int kDescriptionTextColumn = kDescriptionColumn + 2;
constexpr int kLeftMarkerColumn = 15;
constexpr int kRightMarkerColumn = 30;
constexpr char kLeftMarker = 16;
constexpr char kRightMarker = 17;
constexpr char kBullet = static_cast<char>(254);
// What fits between the markers and on the panel after the bullet.
constexpr size_t kShownName = kRightMarkerColumn - kNameColumn - 3;
constexpr size_t kShownDescription = kDescriptionWidth - 2;
constexpr int kNotFoundWidth = 33;
constexpr const char* kRipExtension = ".RIP";

std::string PadTo(std::string_view text, size_t width) {
    std::string padded(text);
    if (padded.size() < width) padded.append(width - padded.size(), ' ');
    return padded;
}

void DrawEntry(int row, int index, bool blank_first) {
    const PictureEntry& entry = Entry(index);
    if (blank_first) {
        WriteAt(kNameColumn, row, pc::kLightMagenta, std::string(kNameWidth, ' '));
        WriteAt(kDescriptionColumn, row, pc::kLightMagenta, std::string(kDescriptionWidth, ' '));
    }
    WriteAt(kNameColumn, row, pc::kLightMagenta, "  " + entry.Name.substr(0, kShownName));
    WriteAt(kDescriptionColumn, row, pc::kMagenta, std::string{kBullet, ' '});
    WriteAt(kDescriptionTextColumn, row, pc::kLightMagenta,
            entry.Description.substr(0, kShownDescription));
}

// Rows 16 to 20 with the five entries from `first` on.
void DrawWindow(int first) {
    for (int i = 0; i < kVisibleEntries; ++i) DrawEntry(kFirstBarRow + i, first + i, true);
}

void DrawList() {
    if (EntryCount <= kVisibleEntries) {
        for (int i = 1; i <= EntryCount; ++i) DrawEntry(kFirstBarRow - 1 + i, i, false);
    } else {
        DrawWindow(SelIndex - (BarRow - kFirstBarRow));
    }
}

void DrawMarkers(uint8_t colour) {
    WriteAt(kLeftMarkerColumn, BarRow, colour, std::string(1, kLeftMarker));
    WriteAt(kRightMarkerColumn, BarRow, colour, std::string(1, kRightMarker));
}

// Loads the list of the current mode; false when the directory list came out empty and
// the menu fell back to the collection.
bool LoadList() {
    if (ListMode == kCollectionList) {
        LoadCollection();
        return true;
    }
    LoadDirectory();
    if (EntryCount > 0) return true;
    WriteAt(kNameColumn, kFirstBarRow, pc::kYellow, "NO RiP FiLES iN DiRECTORY");
    pc::read_key_byte();
    ListMode = kCollectionList;
    ShowMainScreen(false, false);
    return false;
}

void SwitchList(int16_t from, int16_t to) {
    ShowMainScreen(true, true);
    if (ListMode == from) {
        ListMode = to;
        SelIndex = 1;
        BarRow = kFirstBarRow;
    }
}

void KeepHighlightInList() {
    if (EntryCount <= kVisibleEntries) {
        if (BarRow > EntryCount + kFirstBarRow - 1) {
            --BarRow;
            --SelIndex;
        }
        if (BarRow < kFirstBarRow) {
            ++BarRow;
            ++SelIndex;
        }
    } else if (BarRow > kLastBarRow) {
        if (SelIndex > EntryCount) {
            --SelIndex;
            --BarRow;
        } else {
            DrawWindow(SelIndex - (kVisibleEntries - 1));
            BarRow = kLastBarRow;
        }
    } else if (BarRow < kFirstBarRow) {
        if (SelIndex < 1) {
            ++SelIndex;
            ++BarRow;
        } else {
            DrawWindow(SelIndex);
            BarRow = kFirstBarRow;
        }
    }
}

// The chosen entry's file, or false (after the message) when it is not there.
bool ChosenFileFound() {
    if (ListFileName.find('.') == std::string::npos) ListFileName += kRipExtension;
    if (FileExists(ListFileName) && ListFileName != kRipExtension) return true;
    WriteAt(kDescriptionTextColumn, BarRow, pc::kRed | pc::kBlink,
            PadTo("File not Found!!!", kNotFoundWidth));
    pc::read_key_byte();
    WriteAt(kDescriptionTextColumn, BarRow, pc::kLightMagenta, std::string(kNotFoundWidth, ' '));
    WriteAt(kDescriptionTextColumn, BarRow, pc::kLightMagenta,
            Entry(SelIndex).Description.substr(0, kShownDescription));
    return false;
}

enum class MenuResult { Reload, Chosen };

// The key loop over a loaded and drawn list.
MenuResult HandleKeys() {
    for (;;) {
        DrawMarkers(pc::kLightGrey);
        int key = pc::read_key_byte();
        switch (key) {
            case kKeyDown:
                DrawMarkers(pc::kBlack);
                ++BarRow;
                ++SelIndex;
                break;
            case kKeyUp:
                DrawMarkers(pc::kBlack);
                --BarRow;
                --SelIndex;
                break;
            case kKeyF1:
                ShowHelpScreen();
                return MenuResult::Reload;
            case kKeyF2:
                SwitchList(kDirectoryList, kCollectionList);
                return MenuResult::Reload;
            case kKeyF3:
                SwitchList(kCollectionList, kDirectoryList);
                return MenuResult::Reload;
            case kKeyEnter:
                ListFileName = Entry(SelIndex).Name;
                if (ChosenFileFound()) return MenuResult::Chosen;
                // After the message the loop goes on from its key read; the highlight is
                // left where it was, even off the end of a list that shrank on reloading.
                continue;
            case kKeyEsc:
                ExitScreen();
            default:
                break;
        }
        KeepHighlightInList();
    }
}

}  // namespace

void PickPicture() {
    for (;;) {
        if (!LoadList()) continue;
        DrawList();
        if (HandleKeys() == MenuResult::Chosen) break;
    }
    OpenPicture();
}

}  // namespace ripview
