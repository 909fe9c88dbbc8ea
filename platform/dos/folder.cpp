// Folder listings with DOS names, kept while the folder is unchanged.
#include "platform/dos/folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <list>

#include "platform/dos.h"
#include "platform/dos/names.h"
#include "platform/machine/cp437.h"

namespace pc::dos_host {

namespace {

// Bounds the list that list_folder keeps in order of use, newest first: listing a ninth folder
// drops the one used longest ago.
constexpr size_t kKeptListings = 8;

// A folder's identity and the times that change whenever an entry is added, removed or
// renamed.
struct Stamp {
    dev_t dev;
    ino_t ino;
    timespec mtime, ctime;
    bool operator==(const Stamp& other) const {
        return dev == other.dev && ino == other.ino && mtime.tv_sec == other.mtime.tv_sec &&
               mtime.tv_nsec == other.mtime.tv_nsec && ctime.tv_sec == other.ctime.tv_sec &&
               ctime.tv_nsec == other.ctime.tv_nsec;
    }
};

// One cached listing. The stamp is the folder's state from just before it was read, and a listing
// is reused only while a new stat gives the same one.
struct Kept {
    std::string dir;
    Stamp stamp;
    std::shared_ptr<const Folder> folder;
};

std::list<Kept>& kept() {
    // Never destroyed: the clean-up at the program's end may still forget listings after
    // other statics are gone.
    static auto* listings = new std::list<Kept>;
    return *listings;
}

// Fills an empty `folder` and returns 0 or the host errno; on an error no entries have been added.
int read_folder(const std::string& host_dir, Folder* folder) {
    DIR* dir = opendir(host_dir.c_str());
    if (!dir) return errno;
    std::vector<std::string> hosts;
    // readdir returns null both at the end and on a failure, and only errno tells them apart, so
    // it is cleared before each call.
    errno = 0;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") hosts.emplace_back(name);
        errno = 0;
    }
    // Saved before closedir, which may change errno.
    int err = errno;
    closedir(dir);
    if (err) return err;
    // Names are assigned for the whole folder at once, because an alias depends on which names the
    // other entries take. The result runs parallel to `hosts`.
    std::vector<std::string> dos = dos_names::assign_dos_names(hosts);
    folder->entries.reserve(hosts.size());
    for (size_t i = 0; i < hosts.size(); ++i)
        folder->entries.push_back({std::move(hosts[i]), std::move(dos[i])});
    // find_entry's binary search needs this order. The sort must also come before by_host is
    // filled, since that map stores positions in `entries`.
    std::sort(folder->entries.begin(), folder->entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.dos < b.dos; });
    folder->by_host.reserve(folder->entries.size());
    for (size_t i = 0; i < folder->entries.size(); ++i)
        folder->by_host.emplace(folder->entries[i].host, i);
    return 0;
}

}  // namespace

int list_folder(const std::string& host_dir, std::shared_ptr<const Folder>* folder) {
    struct stat st;
    if (stat(host_dir.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    // Taken before the folder is read, so that a change during the read leaves an outdated stamp
    // and the next call lists again.
    Stamp stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
    auto& listings = kept();
    for (auto it = listings.begin(); it != listings.end(); ++it) {
        if (it->dir != host_dir) continue;
        if (it->stamp == stamp) {
            // Moves the node to the front without copying it, which keeps the list in order of
            // last use.
            listings.splice(listings.begin(), listings, it);
            *folder = it->folder;
            return 0;
        }
        // The folder has changed since. Erasing invalidates `it`, so the loop must end here; a
        // folder has at most one listing, so nothing is missed.
        listings.erase(it);
        break;
    }
    auto fresh = std::make_shared<Folder>();
    // A failed read returns before anything is stored, so errors are not cached.
    if (int err = read_folder(host_dir, fresh.get())) return err;
    listings.push_front({host_dir, stamp, fresh});
    // Callers that still hold the dropped listing keep it alive through their shared_ptr.
    if (listings.size() > kKeptListings) listings.pop_back();
    *folder = std::move(fresh);
    return 0;
}

void forget_folders() {
    kept().clear();
}

// The result points into `folder`, so the caller must keep the listing alive while using it.
const FolderEntry* find_entry(const Folder& folder, std::string_view name) {
    const auto host = folder.by_host.find(cp437_to_utf8(std::string(name)));
    if (host != folder.by_host.end()) return &folder.entries[host->second];
    // DOS reads "README." as "README".
    std::string upper = dos_names::dos_upper(name);
    // Takes off a single trailing dot; the size test and the ".." test leave those two names
    // whole.
    if (upper.size() > 1 && upper.back() == '.' && upper != "..") upper.pop_back();
    const auto dos = std::lower_bound(
        folder.entries.begin(), folder.entries.end(), upper,
        [](const FolderEntry& entry, const std::string& wanted) { return entry.dos < wanted; });
    // lower_bound gives the first name not less than the wanted one, which may be a different name
    // or the end.
    if (dos != folder.entries.end() && dos->dos == upper) return &*dos;
    for (const FolderEntry& entry : folder.entries)
        if (dos_names::dos_upper(utf8_to_cp437(entry.host)) == upper) return &entry;
    // As DOS does, a name past the 8.3 form is cut to it: "PICTURES.RIPX" opens
    // PICTURES.RIP, as the directory search found it. A wildcard names no file.
    if (upper.find_first_of("*?") != std::string::npos) return nullptr;
    for (const FolderEntry& entry : folder.entries)
        if (dos_names::wildcard_match(upper, entry.dos)) return &entry;
    return nullptr;
}

std::string dos_name_in(const std::string& host_dir, const std::string& host) {
    std::shared_ptr<const Folder> folder;
    // An entry missing from a listing that was read falls through to the plain upper-case form
    // too.
    if (list_folder(host_dir, &folder) == 0)
        for (const FolderEntry& entry : folder->entries)
            if (entry.host == host) return entry.dos;
    return dos_names::dos_upper(utf8_to_cp437(host));
}

// `st` must be the status of `path`. The access call also makes files on a file system mounted
// read-only count as read-only.
bool read_only(const std::string& path, const struct stat& st) {
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    return (st.st_mode & kAnyWrite) == 0 || access(path.c_str(), W_OK) != 0;
}

uint8_t attributes_of(const std::string& path, const std::string& host_name,
                      const struct stat& st) {
    // The bits add up: a folder named ".art" that we may not write gets directory, hidden and
    // read-only.
    uint8_t attr = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
    if (!host_name.empty() && host_name.front() == '.') attr |= kAttrHidden;
    if (read_only(path, st)) attr |= kAttrReadOnly;
    return attr;
}

std::string join_host(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace pc::dos_host
