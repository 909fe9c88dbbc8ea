/*
 * Fills PictureList and EntryCount, the globals the menu draws from, with either the collection
 * file or the result of a directory search. Both loaders empty the list first and number the
 * entries from 1, leaving slot 0 unused. A bad collection file ends the program, while a directory
 * without matches just leaves EntryCount at 0 for the caller to handle.
 */
#include "ripview/picturelist.h"

#include "platform/dos.h"
#include "ripview/viewer.h"

namespace ripview {

namespace {

constexpr int kMarkerStep = 3;
constexpr int kMarkerBase = 10;
constexpr const char* kRipFiles = "*.RIP";
constexpr const char* kNoDescription = " ";

void ClearList() {
    for (PictureEntry& entry : PictureList) entry = PictureEntry{};
    EntryCount = 0;
}

bool EndsWithMarkers(const std::string& line, char marker, size_t count) {
    if (line.size() < count) return false;
    for (size_t i = line.size() - count; i < line.size(); ++i) {
        if (line[i] != marker) return false;
    }
    return true;
}

// A description line ends in two markers; one that is a single marker byte counts as an
// empty description with its markers.
bool DescriptionMarked(const std::string& line, char marker) {
    return line == std::string(1, marker) || EndsWithMarkers(line, marker, 2);
}

}  // namespace

bool ReadCollection(TextFile& f) {
    ClearList();
    uint8_t marker = TextReadChar(f);
    TextReadLine(f);
    if (marker % kMarkerStep != 0) return false;
    // A first byte of 36 gives 36 / 3 - 10 = 2 entries. The largest byte, 255, gives 75, so the
    // count stays within kMaxEntries. An empty file reads as Ctrl-Z, 26, which the remainder check
    // has already refused.
    int count = marker / kMarkerStep - kMarkerBase;
    if (count < 0) return false;
    for (int i = 1; i <= count; ++i) {
        PictureList[i].Name = TextReadLine(f);
        PictureList[i].Description = TextReadLine(f);
    }
    const char m = static_cast<char>(marker);
    for (int i = 1; i <= count; ++i) {
        PictureEntry& entry = PictureList[i];
        if (!EndsWithMarkers(entry.Name, m, 1) || !DescriptionMarked(entry.Description, m)) {
            ClearList();
            return false;
        }
        entry.Name.pop_back();
        // A lone marker byte becomes an empty text; "ab" and its two markers shrink from 4
        // characters to 2.
        entry.Description.resize(entry.Description.size() < 2 ? 0 : entry.Description.size() - 2);
    }
    EntryCount = static_cast<int16_t>(count);
    return true;
}

void LoadCollection() {
    TextFile f;
    if (TextOpen(f, pc::data_file(kCollectionFile).c_str()) != pc::kDosOk)
        Abort("DATA FILE NOT FOUND...ABORTING...");
    bool valid = ReadCollection(f);
    TextClose(f);
    // The file is closed first because Abort does not return.
    if (!valid) Abort("INVALID DATA FILE FORMAT...ABORTING...");
}

void LoadDirectory() {
    ClearList();
    pc::FindData found{};
    int error = pc::find_first(kRipFiles, pc::kAttrReadOnly, &found);
    while (error == pc::kDosOk && EntryCount < kMaxEntries) {
        ++EntryCount;
        PictureList[EntryCount].Name = found.name;
        PictureList[EntryCount].Description = kNoDescription;
        error = pc::find_next(&found);
    }
}

}  // namespace ripview
