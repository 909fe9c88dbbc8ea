// The browser's entry table and the three scans that fill it: the drives, the
// subdirectories of the current directory, and the art files with the title and author of
// their SAUCE records. Each scan appends after the entries already there and returns the
// new count; the directory and file scans answer the critical-error box: Retry scans again,
// Cancel gives up, releasing the whole table, and returns -1.
#pragma once

#include "artview/picklist.h"

namespace artview {

constexpr int kMaxEntries = 512;

// Entry kinds (ITEM_T.index).
enum : int {
    kDriveEntry = 1,      // "C:"
    kDirectoryEntry = 2,  // "ART\"
    kFileEntry = 3,       // the file name, then its record's title and author
};

extern ITEM_T* dir[kMaxEntries];

int BuildDriveList(ITEM_T** item, int c);
int BuildDirectoryList(ITEM_T** item, int c);
// `filespecs`: wildcard patterns separated by blanks ("*.ans *.bin").
int BuildFileList(ITEM_T** item, const char* filespecs, int c);
// Releases entries 0 to count - 1.
void FreeList(ITEM_T** item, int count);

// True when a scan since the last call found more entries than the table holds and had to
// leave some out; the call clears it.
bool TakeListFull();

// The name a file entry stands for: its text up to the first blank, into `name`.
void EntryFileName(const ITEM_T& entry, char* name, int capacity);

}  // namespace artview
