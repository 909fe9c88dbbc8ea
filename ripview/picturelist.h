// The two lists of the menu: the group's collection from KOLTRIP.DAT and the *.RIP files
// of the current directory.
#pragma once

#include "ripview/textfile.h"

namespace ripview {

constexpr const char* kCollectionFile = "KOLTRIP.DAT";

// Reads a collection file into PictureList and EntryCount. Its first byte M gives the
// count, N = M / 3 - 10; each name line ends in one M and each description line in two.
// False for a file of another form (the list is then empty).
bool ReadCollection(TextFile& f);

// ListMode 1: the collection, or an abort when KOLTRIP.DAT is missing or invalid.
void LoadCollection();
// ListMode 2: at most kMaxEntries *.RIP files in directory order; the count may be 0.
void LoadDirectory();

}  // namespace ripview
