// Files replaced safely: the new contents go to a temporary file beside the old one, which
// is renamed over it only when every write, the flush to disk and the close succeeded.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/machine/cp437.h"
#include "platform/dos.h"
#include "platform/dos/folder.h"
#include "platform/dos/handles.h"
#include "platform/dos/host.h"

namespace pc {

using dos_host::Access;

namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
constexpr mode_t kPermissionBits = 07777;
constexpr size_t kTempNameKeep = 200;  // of the final name, so the temporary name fits NAME_MAX
constexpr int kTempNameTries = 100;

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// How the temporary names of a file begin: a dot, the file's name, a dot; then come the
// process id, "-", a number and ".new".
std::string temp_prefix(const std::string& final_path) {
    std::string prefix = ".";
    prefix += final_path.substr(final_path.rfind('/') + 1).substr(0, kTempNameKeep);
    prefix += '.';
    return prefix;
}

// A hidden name in the same folder that no other process of ours uses.
std::string temp_name_for(const std::string& final_path, int attempt) {
    static unsigned counter = 0;
    return dos_host::join_host(folder_of(final_path),
                               temp_prefix(final_path) + std::to_string(getpid()) + "-" +
                                   std::to_string(++counter + attempt) + ".new");
}

// The process id in a temporary name of the file whose names begin with `prefix`; 0 for any
// other name.
pid_t temp_owner(std::string_view name, const std::string& prefix) {
    constexpr std::string_view kEnd = ".new";
    if (name.size() <= prefix.size() + kEnd.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - kEnd.size()) != kEnd)
        return 0;
    const std::string_view middle =
        name.substr(prefix.size(), name.size() - prefix.size() - kEnd.size());
    const size_t dash = middle.find('-');
    if (dash == std::string_view::npos) return 0;
    const std::string_view number = middle.substr(dash + 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(middle.data(), middle.data() + dash, pid);
    if (ec != std::errc() || end != middle.data() + dash || pid <= 0) return 0;
    return pid;
}

// A run killed while it replaced the file leaves its temporary file behind; the next
// replace of the same file removes those whose process is gone. A live process's file may
// be a replacement under way, and so may one of this process.
void remove_leftover_temps(const std::string& final_path) {
    const std::string folder = folder_of(final_path);
    std::shared_ptr<const dos_host::Folder> listing;
    if (dos_host::list_folder(folder, &listing) != 0) return;
    const std::string prefix = temp_prefix(final_path);
    bool removed = false;
    for (const dos_host::FolderEntry& entry : listing->entries) {
        const pid_t owner = temp_owner(entry.host, prefix);
        if (owner == 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
        removed |= unlink(dos_host::join_host(folder, entry.host).c_str()) == 0;
    }
    if (removed) dos_host::forget_folders();
}

void flush_folder(const std::string& path) {
    int fd = open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

int dos_create_replacing(const char* name, int* handle) {
    if (!handle) return kDosInvalidFunction;
    if (!dos_host::have_free_handle()) return kDosTooManyFiles;
    dos_host::Resolved where;
    if (int err = dos_host::resolve(name, true, &where))
        return err == kDosInvalidDrive ? kDosPathNotFound : err;
    std::string host;
    if (int err = dos_host::find_leaf(where, &host, nullptr)) return err;
    if (host.empty()) {
        if (!dos_host::valid_new_name(where.leaf)) return kDosPathNotFound;
        host = cp437_to_utf8(where.leaf);
    }

    dos_host::OpenFile file;
    file.mode = OpenMode::Create;
    file.drive = where.drive;
    file.replacing = true;
    file.final_path = dos_host::join_host(where.folder, host);
    struct stat old;
    bool replaces = stat(file.final_path.c_str(), &old) == 0;
    if (replaces) {
        if (!S_ISREG(old.st_mode) || dos_host::read_only(file.final_path, old))
            return kDosAccessDenied;
        // A link stays a link: the file it points to is the one replaced.
        char real[PATH_MAX];
        if (realpath(file.final_path.c_str(), real)) file.final_path = real;
    }
    remove_leftover_temps(file.final_path);

    int err = EEXIST;
    for (int attempt = 0; attempt < kTempNameTries && err == EEXIST; ++attempt) {
        file.temp_path = temp_name_for(file.final_path, attempt);
        file.fd = open(file.temp_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        err = file.fd < 0 ? errno : 0;
    }
    if (err) return dos_host::dos_error(err, where.drive, Access::Write, kDosPathNotFound);
    dos_host::forget_folders();
    if (replaces) {
        // The new file keeps the old one's permissions and, where we may, its owner.
        fchmod(file.fd, old.st_mode & kPermissionBits);
        [[maybe_unused]] int owner_kept = fchown(file.fd, old.st_uid, old.st_gid);
    }
    if (int full = dos_host::add_open_file(file, handle)) {
        close(file.fd);
        unlink(file.temp_path.c_str());
        return full;
    }
    return kDosOk;
}

int dos_commit(int handle) {
    dos_host::OpenFile* open = dos_host::open_file(handle);
    if (!open) return kDosInvalidHandle;
    if (!open->replacing) return dos_close(handle);
    dos_host::OpenFile f = dos_host::take_open_file(handle);
    int code = f.failure;
    int err = code ? 0 : dos_host::flush_to_disk(f.fd);
    if (close(f.fd) != 0 && !err && errno != EINTR) err = errno;
    if (!code && !err && rename(f.temp_path.c_str(), f.final_path.c_str()) != 0) err = errno;
    if (code || err) {
        unlink(f.temp_path.c_str());
        dos_host::forget_folders();
        return code ? code : dos_host::dos_error(err, f.drive, Access::Write, kDosAccessDenied);
    }
    flush_folder(f.final_path);
    dos_host::forget_folders();
    return kDosOk;
}

}  // namespace pc
