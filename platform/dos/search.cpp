// Directory search: find_first collects the matches of a pattern in one folder, find_next
// hands them out one by one. Searches are kept in numbered slots of the platform.
#include <sys/stat.h>

#include <cstring>
#include <map>

#include "platform/dos.h"
#include "platform/dos/folder.h"
#include "platform/dos/host.h"
#include "platform/dos/names.h"

namespace pc {

namespace {

// Searches a program starts and leaves before the end; the oldest beyond this many is
// dropped, as DOS keeps a search only in the program's own record of it.
constexpr size_t kKeptSearches = 64;
constexpr uint8_t kFilteredAttributes = kAttrHidden | kAttrSystem | kAttrDirectory;
constexpr int64_t kLargestSize = UINT32_MAX;

struct Match {
    std::string name;
    uint8_t attr;
    uint32_t size;
    uint16_t date, time;
};

struct Search {
    std::vector<Match> matches;
    size_t next = 0;
};

std::map<int, Search>& searches() {
    static std::map<int, Search> slots;
    return slots;
}

Match match_of(const std::string& name, uint8_t attr, const struct stat& st) {
    Match m{name, attr, static_cast<uint32_t>(std::min<int64_t>(st.st_size, kLargestSize)), 0, 0};
    if (attr & kAttrDirectory) m.size = 0;
    dos_host::pack_file_time(st.st_mtim, &m.date, &m.time);
    return m;
}

// Normal files always; directories, hidden and system files only when the mask asks for
// every one of those attributes the entry has.
bool wanted(uint8_t attr, uint8_t mask) {
    return (attr & kFilteredAttributes & ~mask) == 0;
}

void deliver(const Match& m, int slot, FindData* found) {
    std::memset(found->name, 0, sizeof found->name);
    std::memcpy(found->name, m.name.data(), std::min(m.name.size(), sizeof found->name - 1));
    found->attr = m.attr;
    found->size = m.size;
    found->date = m.date;
    found->time = m.time;
    found->search = slot;
}

int new_slot() {
    static int last = 0;
    auto& slots = searches();
    if (slots.size() >= kKeptSearches) slots.erase(slots.begin());
    last = last == INT32_MAX ? 1 : last + 1;
    return last;
}

}  // namespace

int find_first(const char* pattern, uint8_t attr_mask, FindData* found) {
    if (!found) return kDosInvalidFunction;
    dos_host::Resolved where;
    if (int err = dos_host::resolve(pattern, true, &where))
        return err == kDosInvalidDrive ? kDosPathNotFound : err;
    std::shared_ptr<const dos_host::Folder> listing;
    if (int err = dos_host::list_folder(where.folder, &listing))
        return dos_host::dos_error(err, where.drive, dos_host::Access::Read, kDosPathNotFound);
    // There is no volume label to find.
    if (where.leaf.empty() || attr_mask == kAttrVolume) return kDosNoMoreFiles;

    Search search;
    struct stat st;
    // Every folder but a root lists itself and its parent first.
    if (!where.host_dirs.empty() && (attr_mask & kAttrDirectory)) {
        const std::string parent = where.folder.substr(0, where.folder.rfind('/'));
        const std::pair<const char*, std::string> own[] = {{".", where.folder},
                                                           {"..", parent.empty() ? "/" : parent}};
        for (const auto& [name, path] : own)
            if (dos_names::wildcard_match(where.leaf, name) && stat(path.c_str(), &st) == 0)
                search.matches.push_back(match_of(name, kAttrDirectory, st));
    }
    for (const dos_host::FolderEntry& entry : listing->entries) {
        if (!dos_names::wildcard_match(where.leaf, entry.dos)) continue;
        std::string path = dos_host::join_host(where.folder, entry.host);
        if (stat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) continue;
        uint8_t attr = dos_host::attributes_of(path, entry.host, st);
        if (wanted(attr, attr_mask)) search.matches.push_back(match_of(entry.dos, attr, st));
    }
    if (search.matches.empty()) return kDosNoMoreFiles;

    int slot = new_slot();
    deliver(search.matches.front(), slot, found);
    search.next = 1;
    searches()[slot] = std::move(search);
    return kDosOk;
}

int find_next(FindData* found) {
    if (!found) return kDosInvalidFunction;
    auto& slots = searches();
    auto it = slots.find(found->search);
    if (it == slots.end()) return kDosNoMoreFiles;
    Search& search = it->second;
    if (search.next >= search.matches.size()) {
        slots.erase(it);
        return kDosNoMoreFiles;
    }
    deliver(search.matches[search.next++], it->first, found);
    return kDosOk;
}

}  // namespace pc
