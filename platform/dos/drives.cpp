// The drive table, each drive's current directory and the resolution of DOS paths.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/dos.h"
#include "platform/dos/folder.h"
#include "platform/dos/host.h"
#include "platform/dos/names.h"
#include "platform/machine/quoted_name.h"

namespace pc {

namespace dos_host {

namespace {

// Gives DOS programs lettered drives that stand for host folders and turns DOS paths into host
// ones. A single drive table is built on first use or on reload, from the drive setting and then
// the host working directory. It holds the current drive and each drive's own current directory.
// resolve walks a path folder by folder from there and leaves the last name to find_leaf, and
// change_dir stores the result back. The host's own working directory is read but never changed.
constexpr const char* kDrivesSetting = "ARTPACK_DRIVES";
constexpr char kDosSeparator = '\\';
constexpr char kDosAltSeparator = '/';

// host_dirs and dos_dirs run in parallel: entry i of both names the same folder, once as the host
// spells it and once as DOS does. They must grow and shrink together; both empty means the drive's
// root.
struct Drive {
    std::string root;       // the host folder as configured, normalised
    std::string real_root;  // the same with links resolved, to place host paths on drives
    std::vector<std::string> host_dirs, dos_dirs;  // the drive's current directory
};

// Slot 0 is A:, and an empty slot is a letter with no drive. Once the table is built, current
// picks a filled slot: start_in_working_directory searches for one and set_drive refuses an empty
// one.
struct DriveTable {
    std::array<std::optional<Drive>, kDriveLetters> drives;
    int current = kDriveC;
};

// Empty parts are kept, so the result has at least one element, even for empty text; resolve
// relies on that when it takes the last part. "\ART\" gives "", "ART", "".
std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find_first_of(separators, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The folders of an absolute host path, "." and ".." worked out.
std::vector<std::string> host_components(std::string_view path) {
    std::vector<std::string> out;
    for (std::string& part : split(path, "/")) {
        if (part.empty() || part == ".") continue;
        // A ".." at the root has nothing to remove and is dropped, so "/../mnt" becomes just
        // "mnt".
        if (part == "..") {
            if (!out.empty()) out.pop_back();
        } else {
            out.push_back(std::move(part));
        }
    }
    return out;
}

std::string host_join(const std::string& root, const std::vector<std::string>& dirs) {
    std::string path = root;
    for (const std::string& dir : dirs) path = join_host(path, dir);
    return path;
}

std::optional<Drive> make_drive(std::string_view folder) {
    Drive drive;
    drive.root = host_join("/", host_components(folder));
    char real[PATH_MAX];
    // realpath fails for a folder that does not exist. The drive is still made, with the
    // configured path in both fields, and check_ready reports it when a path on it is resolved.
    drive.real_root = realpath(drive.root.c_str(), real) ? real : drive.root;
    return drive;
}

// A DOS name is looked up in its parent folder, so the path is extended by the host name after
// each lookup, not by the DOS name.
std::vector<std::string> dos_names_along(const std::string& root,
                                         const std::vector<std::string>& dirs) {
    std::vector<std::string> names;
    std::string path = root;
    for (const std::string& dir : dirs) {
        names.push_back(dos_name_in(path, dir));
        path = join_host(path, dir);
    }
    return names;
}

// The drive whose folder holds `host_path` most closely, with the folders below it.
int drive_holding(const DriveTable& table, const std::string& host_path,
                  std::vector<std::string>* below) {
    std::vector<std::string> parts = host_components(host_path);
    int best = -1;
    size_t best_depth = 0;
    for (int d = 0; d < kDriveLetters; ++d) {
        if (!table.drives[d]) continue;
        std::vector<std::string> root = host_components(table.drives[d]->real_root);
        // The test on best lets a drive at "/" match, since its depth 0 equals the starting
        // best_depth. Of two drives on the same folder the lower letter wins.
        if (root.size() > parts.size() || (best >= 0 && root.size() <= best_depth)) continue;
        // Whole folder names are compared, so /mnt/usb does not hold /mnt/usb2. With C=/ and
        // D=/mnt/usb, /mnt/usb/art matches C: at depth 0, then D: at depth 2, and leaves "art"
        // below.
        if (!std::equal(root.begin(), root.end(), parts.begin())) continue;
        best = d;
        best_depth = root.size();
    }
    if (best >= 0) below->assign(parts.begin() + static_cast<long>(best_depth), parts.end());
    return best;
}

// The setting "C=/,D=/mnt/usb": a drive letter, '=', an absolute host folder; entries that are not
// so, or name a drive twice, are left out with one message.
void read_drive_setting(const std::string& setting, DriveTable* table) {
    std::string ignored;
    if (!setting.empty()) {
        for (const std::string& entry : split(setting, ",")) {
            char first = entry.empty() ? '\0' : entry[0];
            char upper =
                first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
            // The size test comes first because the later ones read entry[1] and entry[2].
            // "d=/mnt/usb" passes as letter 3, and its folder starts at index 2, the slash
            // included.
            bool good = entry.size() >= 3 && upper >= 'A' && upper <= 'Z' && entry[1] == '=' &&
                        entry[2] == '/';
            int letter = good ? upper - 'A' : 0;
            if (good && !table->drives[letter]) {
                table->drives[letter] = make_drive(std::string_view(entry).substr(2));
            } else {
                ignored += (ignored.empty() ? "\"" : ", \"") + escaped_text(entry) + "\"";
            }
        }
    }
    bool any = false;
    for (const auto& drive : table->drives) any = any || drive.has_value();
    // At least one drive must exist, or the search for a starting drive in
    // start_in_working_directory would never end.
    if (!any) table->drives[kDriveC] = make_drive("/");
    if (!ignored.empty())
        std::fprintf(stderr, "%s: ignoring %s (each entry is LETTER=/folder)%s\n", kDrivesSetting,
                     ignored.c_str(), any ? "" : "; C: is /");
}

// The folder a program was started on, "" for none.
std::string& start_folder() {
    static std::string folder;
    return folder;
}

// The current drive and its directory are those of the host working directory (or of the
// folder the program was started on); one on no drive starts at the root of C: (or of the
// first drive there is).
void start_in_working_directory(DriveTable* table) {
    char cwd[PATH_MAX];
    std::vector<std::string> below;
    const std::string& folder = start_folder();
    const bool have_cwd = !folder.empty() || getcwd(cwd, sizeof cwd);
    // errno is kept at once, as the calls before the message is printed may overwrite it.
    const int cwd_error = have_cwd ? 0 : errno;
    int drive = !folder.empty() ? drive_holding(*table, folder, &below)
                : have_cwd      ? drive_holding(*table, cwd, &below)
                                : -1;
    if (drive >= 0) {
        Drive& d = *table->drives[drive];
        d.host_dirs = below;
        d.dos_dirs = dos_names_along(d.root, below);
        table->current = drive;
        return;
    }
    // Without a match the search runs from C: upwards and wraps round to A:, so A: and B: are
    // taken last. The drive's directory lists are still empty, which means its root.
    table->current = kDriveC;
    while (!table->drives[table->current]) table->current = (table->current + 1) % kDriveLetters;
    // A working directory deeper than PATH_MAX, or one removed, cannot be named at all.
    if (cwd_error)
        std::fprintf(stderr, "%s: the working directory cannot be named (%s); starting in %c:\\\n",
                     kDrivesSetting, std::strerror(cwd_error), 'A' + table->current);
    else
        std::fprintf(stderr, "%s: the working directory is on no drive; starting in %c:\\\n",
                     kDrivesSetting, 'A' + table->current);
}

// The drive setting in force: the one the program started with.
std::string& drive_setting() {
    static std::string setting;
    return setting;
}

// The drives must be read before the working directory can be placed on one. Both steps work on
// the local table, because loaded_table is not filled until this returns.
DriveTable make_table() {
    DriveTable table;
    read_drive_setting(drive_setting(), &table);
    start_in_working_directory(&table);
    return table;
}

std::optional<DriveTable>& loaded_table() {
    static std::optional<DriveTable> table;
    return table;
}

DriveTable& drive_table() {
    auto& table = loaded_table();
    if (!table) table = make_table();
    return *table;
}

// The pointer leads into the live table, so changes made through it last. It should not be kept
// across reload_drives, which replaces the table.
Drive* drive_at(int drive) {
    if (drive < 0 || drive >= kDriveLetters) return nullptr;
    auto& slot = drive_table().drives[drive];
    return slot ? &*slot : nullptr;
}

// A drive whose folder is missing is there but not ready, like a floppy drive without a
// disk.
int check_ready(int drive, const Drive& d) {
    struct stat st;
    if (stat(d.root.c_str(), &st) != 0) {
        int err = errno;
        // A missing folder, or a file in its place, goes through the critical-error hook. With no
        // handler installed the answer is 19 + 2 = 21, kDosNotReady.
        if (err == ENOENT || err == ENOTDIR) return drive_not_ready(drive);
        return dos_error(err, drive, Access::Read, kDosPathNotFound);
    }
    return S_ISDIR(st.st_mode) ? kDosOk : drive_not_ready(drive);
}

bool is_separator(char c) {
    return c == kDosSeparator || c == kDosAltSeparator;
}

// Moves `at` into `part` of the folder it stands in ("." stays, ".." goes up but never
// above the root).
int enter(Resolved* at, const std::string& part) {
    // Empty parts come from a leading or doubled separator and leave the position as it is.
    if (part.empty() || part == ".") return kDosOk;
    if (part == "..") {
        if (!at->host_dirs.empty()) {
            at->host_dirs.pop_back();
            at->dos_dirs.pop_back();
        }
        return kDosOk;
    }
    std::string folder = host_join(drive_at(at->drive)->root, at->host_dirs);
    std::shared_ptr<const Folder> listing;
    if (int err = list_folder(folder, &listing))
        return dos_error(err, at->drive, Access::Read, kDosPathNotFound);
    const FolderEntry* entry = find_entry(*listing, part);
    struct stat st;
    // stat follows links, so a link to a folder can be entered like the folder itself.
    if (!entry || stat(join_host(folder, entry->host).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return kDosPathNotFound;
    at->host_dirs.push_back(entry->host);
    at->dos_dirs.push_back(entry->dos);
    return kDosOk;
}

}  // namespace

// The folder is remembered, so later reloads start there too, ahead of the host working directory.
void start_in_folder(const std::string& host_folder) {
    start_folder() = host_folder;
    reload_drives();
}

void load_drives(const std::string& setting) {
    drive_setting() = setting;
    reload_drives();
}

// Every drive's current directory and the current drive are worked out afresh, so earlier
// change_dir and set_drive calls are lost. The folder listings are dropped first because
// make_table already asks for DOS names.
void reload_drives() {
    forget_folders();
    loaded_table() = make_table();
}

std::string drive_root(int drive) {
    Drive* d = drive_at(drive);
    return d ? d->root : std::string();
}

// With D: standing in \PICS, "D:ART\LOGO.ANS" gives the host folder for \PICS\ART and the leaf
// "LOGO.ANS". The leaf is not looked up, so a name that does not exist yet still resolves; the
// folders before it must exist.
int resolve(const char* path, bool keep_leaf, Resolved* out) {
    std::string_view rest = path ? path : "";
    // This precedes the drive parsing because the program folder may be named without a drive, and
    // such a name would otherwise be taken as a path on the current one.
    if (keep_leaf && in_program_folder(rest, out)) return kDosOk;
    int drive = drive_table().current;
    if (rest.size() >= 2 && rest[1] == ':') {
        unsigned char letter = dos_names::dos_upper(static_cast<unsigned char>(rest[0]));
        if (letter < 'A' || letter > 'Z') return kDosInvalidDrive;
        drive = letter - 'A';
        rest.remove_prefix(2);
    }
    Drive* d = drive_at(drive);
    if (!d) return kDosInvalidDrive;
    if (int err = check_ready(drive, *d)) return err;

    *out = Resolved();
    out->drive = drive;
    // Only a path without a leading separator starts from the drive's current directory: "D:ART"
    // is relative to it, "D:\ART" starts at the root.
    if (rest.empty() || !is_separator(rest.front())) {
        out->host_dirs = d->host_dirs;
        out->dos_dirs = d->dos_dirs;
    }
    std::vector<std::string> parts = split(rest, "\\/");
    std::string leaf = std::move(parts.back());
    parts.pop_back();
    for (const std::string& part : parts)
        if (int err = enter(out, part)) return err;
    // Entering a final "." or ".." here leaves an empty leaf, so the caller need not look it up as
    // a name.
    if (!keep_leaf && (leaf == "." || leaf == "..")) {
        if (int err = enter(out, leaf)) return err;
        leaf.clear();
    }
    out->leaf = std::move(leaf);
    out->folder = host_join(d->root, out->host_dirs);
    return kDosOk;
}

// A leaf that is not there is no error: the call returns kDosOk with empty names, and the caller
// must test host_name. An error code means the folder itself could not be listed.
int find_leaf(const Resolved& where, std::string* host_name, std::string* dos_name) {
    std::shared_ptr<const Folder> listing;
    if (int err = list_folder(where.folder, &listing))
        return dos_error(err, where.drive, Access::Read, kDosPathNotFound);
    const FolderEntry* entry = where.leaf.empty() ? nullptr : find_entry(*listing, where.leaf);
    *host_name = entry ? entry->host : std::string();
    if (dos_name) *dos_name = entry ? entry->dos : std::string();
    return kDosOk;
}

bool dos_path_of(const std::string& host_path, std::string* dos_path) {
    std::vector<std::string> below;
    int drive = drive_holding(drive_table(), host_path, &below);
    if (drive < 0) return false;
    *dos_path = std::string(1, static_cast<char>('A' + drive)) + ":";
    std::vector<std::string> names = dos_names_along(drive_at(drive)->root, below);
    // Each folder name brings its own separator, so only the root needs one added: "C:\" against
    // "C:\ART\NEW".
    if (names.empty()) *dos_path += kDosSeparator;
    for (const std::string& name : names) *dos_path += kDosSeparator + name;
    return true;
}

}  // namespace dos_host

// A letter without a drive is ignored and the current drive stays. Whether the drive is ready is
// not checked.
void set_drive(int drive) {
    if (dos_host::drive_at(drive)) dos_host::drive_table().current = drive;
}

int current_drive() {
    return dos_host::drive_table().current;
}

// Gaps count too: with only C: and E: present the result is 5.
int drive_count() {
    int count = 0;
    for (int d = 0; d < dos_host::kDriveLetters; ++d)
        if (dos_host::drive_at(d)) count = d + 1;
    return count;
}

bool drive_exists(int drive) {
    return dos_host::drive_at(drive) != nullptr;
}

// Only the directory of the drive named in the path changes, not the current drive. It is stored
// after every check has passed, so a failure leaves the old one in force.
int change_dir(const char* path) {
    if (!path || !*path) return kDosPathNotFound;
    dos_host::Resolved where;
    if (int err = dos_host::resolve(path, false, &where)) return err;
    // The leaf is empty for paths such as "\", ".." or "ART\", where resolve has already entered
    // the last folder.
    if (!where.leaf.empty()) {
        std::string host, dos;
        if (int err = dos_host::find_leaf(where, &host, &dos)) return err;
        struct stat st;
        if (host.empty() || stat(dos_host::join_host(where.folder, host).c_str(), &st) != 0 ||
            !S_ISDIR(st.st_mode))
            return kDosPathNotFound;
        where.host_dirs.push_back(host);
        where.dos_dirs.push_back(dos);
    }
    dos_host::Drive* d = dos_host::drive_at(where.drive);
    d->host_dirs = std::move(where.host_dirs);
    d->dos_dirs = std::move(where.dos_dirs);
    return kDosOk;
}

int current_dir(int drive, char* buffer, int capacity) {
    if (drive < 0) drive = current_drive();
    dos_host::Drive* d = dos_host::drive_at(drive);
    if (!d) return kDosInvalidDrive;
    std::string path = std::string(1, static_cast<char>('A' + drive)) + ":";
    if (d->dos_dirs.empty()) path += dos_host::kDosSeparator;
    for (const std::string& name : d->dos_dirs) path += dos_host::kDosSeparator + name;
    // The terminating NUL needs room as well: "C:\ART" has 6 characters and takes a capacity of 7.
    // A buffer too small is left untouched.
    if (!buffer || capacity <= 0 || path.size() >= static_cast<size_t>(capacity))
        return kDosInvalidFunction;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return kDosOk;
}

}  // namespace pc
