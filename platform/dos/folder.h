// The entries of one host folder with the DOS name each one is known by, and the lookup
// of a name the programs give back to the host entry it stands for.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pc::dos_host {

struct FolderEntry {
    std::string host;  // the host name, UTF-8
    std::string dos;   // its 8.3 name or alias, code page 437, upper case
};

// Every entry but "." and "..", sorted by DOS name, with the entries' indexes by host name
// so that opening every file of a large folder does not search the whole folder each time.
struct Folder {
    std::vector<FolderEntry> entries;
    std::unordered_map<std::string, size_t> by_host;
};

// Lists `host_dir`. Returns 0 or the host errno. Listings are kept while the folder does
// not change, so that opening every file of a large folder does not list it every time.
int list_folder(const std::string& host_dir, std::shared_ptr<const Folder>* folder);

// Drops the kept listings; called after every change this process makes to a folder.
void forget_folders();

// The entry that the program's `name` (code page 437) means: the host name written
// exactly so first, then the DOS name, then the host name in any letter case. Null when
// there is none.
const FolderEntry* find_entry(const Folder& folder, std::string_view name);

// The DOS name of the entry `host` in `host_dir`, or a plain upper-case form of it when
// the folder cannot be listed.
std::string dos_name_in(const std::string& host_dir, const std::string& host);

// The DOS attributes of the host entry `path` with status `st`: directory for a folder,
// archive for a regular file, hidden when its name starts with '.', read-only when we may
// not write it or it has no write permission for anyone (so that it reads as read-only to
// a process that may write everything).
uint8_t attributes_of(const std::string& path, const std::string& host_name, const struct stat& st);
bool read_only(const std::string& path, const struct stat& st);

// `dir` + "/" + `name` without doubling the slash of the root.
std::string join_host(const std::string& dir, const std::string& name);

}  // namespace pc::dos_host
