#include "artview/filelist.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "artview/critical.h"
#include "artview/message.h"
#include "artview/sauce.h"
#include "platform/dos.h"

namespace artview {

ITEM_T* dir[kMaxEntries];

namespace {

constexpr int kDrives = 26;  // A to Z
constexpr int kSpecsSize = 128;
constexpr uint8_t kFileAttributes = pc::kAttrReadOnly | pc::kAttrArchive;
constexpr uint8_t kFirstPrintable = ' ';

bool list_full = false;

// One more entry at item[c]; false when the table is full or no memory is left, so the
// scan stops appending.
bool Append(ITEM_T** item, int* c, int index, const char* desc) {
    if (*c >= kMaxEntries) {
        list_full = true;
        return false;
    }
    ITEM_T* entry = new (std::nothrow) ITEM_T{index, {}};
    if (!entry) return false;
    std::snprintf(entry->desc, sizeof entry->desc, "%s", desc);
    item[(*c)++] = entry;
    return true;
}

// The answer the critical-error box gave while the search was started: kRetry or kCancel,
// or 0 for a search that found nothing or failed by itself.
int SearchAnswer(int result) {
    const int answer = TakeCriticalAnswer();
    return result != pc::kDosOk && (answer == kRetry || answer == kCancel) ? answer : 0;
}

// The row of a file with a record: name, title and author in their columns. A record's
// text fields may be full without a terminator; the widths hold every read inside them.
// Control bytes in them would move the cursor out of the list when the row is drawn, so
// they show as blanks.
void FileRow(const char* name, const SAUCEREC& sauce, char* row, size_t size) {
    std::snprintf(row, size, "%-14.12s%-37.35s%-20.20s", name, sauce.Title, sauce.Author);
    for (char* p = row; *p; ++p)
        if (static_cast<uint8_t>(*p) < kFirstPrintable) *p = ' ';
}

}  // namespace

int BuildDriveList(ITEM_T** item, int c) {
    const int saved = pc::current_drive();
    for (int drive = 0; drive < kDrives; ++drive) {
        pc::set_drive(drive);
        if (pc::current_drive() != drive) continue;
        char desc[3] = {static_cast<char>('A' + drive), ':', '\0'};
        if (!Append(item, &c, kDriveEntry, desc)) break;
    }
    pc::set_drive(saved);
    return c;
}

int BuildDirectoryList(ITEM_T** item, int c) {
    for (;;) {
        pc::FindData found{};
        TakeCriticalAnswer();
        const int result = pc::find_first("*.*", pc::kAttrDirectory, &found);
        const int answer = SearchAnswer(result);
        if (answer == kRetry) continue;
        if (answer == kCancel) {
            FreeList(item, c);
            return -1;
        }
        if (result != pc::kDosOk) return c;
        do {
            if (!(found.attr & pc::kAttrDirectory) || std::strcmp(found.name, ".") == 0) continue;
            char desc[sizeof found.name + 1];
            std::snprintf(desc, sizeof desc, "%s\\", found.name);
            if (!Append(item, &c, kDirectoryEntry, desc)) break;
        } while (pc::find_next(&found) == pc::kDosOk);
        return c;
    }
}

int BuildFileList(ITEM_T** item, const char* filespecs, int c) {
    const int start = c;
    for (;;) {
        char specs[kSpecsSize];
        std::snprintf(specs, sizeof specs, "%s", filespecs);
        bool again = false;
        for (char* spec = std::strtok(specs, " "); spec && !again;
             spec = std::strtok(nullptr, " ")) {
            pc::FindData found{};
            TakeCriticalAnswer();
            const int result = pc::find_first(spec, kFileAttributes, &found);
            const int answer = SearchAnswer(result);
            if (answer == kCancel) {
                FreeList(item, c);
                return -1;
            }
            if (answer == kRetry) {
                FreeList(item + start, c - start);
                c = start;
                again = true;
                continue;
            }
            if (result != pc::kDosOk) continue;
            do {
                SAUCEREC sauce;
                char row[kDescSize];
                if (GetSAUCE(found.name, &sauce))
                    FileRow(found.name, sauce, row, sizeof row);
                else
                    std::snprintf(row, sizeof row, "%s", found.name);
                if (!Append(item, &c, kFileEntry, row)) break;
            } while (pc::find_next(&found) == pc::kDosOk);
        }
        if (!again) return c;
    }
}

void FreeList(ITEM_T** item, int count) {
    for (int i = 0; i < count; ++i) {
        delete item[i];
        item[i] = nullptr;
    }
}

bool TakeListFull() {
    const bool full = list_full;
    list_full = false;
    return full;
}

void EntryFileName(const ITEM_T& entry, char* name, int capacity) {
    const size_t length = strcspn(entry.desc, " ");
    std::snprintf(name, static_cast<size_t>(capacity), "%.*s", static_cast<int>(length),
                  entry.desc);
}

}  // namespace artview
