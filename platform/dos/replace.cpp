// Files replaced safely: the new contents go to a temporary file beside the old one
// (temp_file.h), which is renamed over it only when every write, the flush to disk and the
// close succeeded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/dos.h"
#include "platform/dos/folder.h"
#include "platform/dos/handles.h"
#include "platform/dos/host.h"
#include "platform/machine/cp437.h"
#include "platform/machine/temp_file.h"

namespace pc {

using dos_host::Access;

namespace {

constexpr mode_t kPermissionBits = 07777;

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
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
    // A run killed while it replaced the file left its temporary file behind.
    remove_leftover_temps(file.final_path);
    file.fd = open_temp_file(file.final_path, &file.temp_path);
    const int err = file.fd < 0 ? errno : 0;
    dos_host::forget_folders();
    if (err) return dos_host::dos_error(err, where.drive, Access::Write, kDosPathNotFound);
    if (replaces) {
        // The new file keeps the old one's permissions and, where we may, its owner.
        fchmod(file.fd, old.st_mode & kPermissionBits);
        [[maybe_unused]] int owner_kept = fchown(file.fd, old.st_uid, old.st_gid);
    }
    if (int full = dos_host::add_open_file(file, handle)) {
        close(file.fd);
        remove_temp_file(file.temp_path);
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
    if (code || err) {
        remove_temp_file(f.temp_path);
        dos_host::forget_folders();
        return code ? code : dos_host::dos_error(err, f.drive, Access::Write, kDosAccessDenied);
    }
    if (int renamed = rename_temp_file(f.temp_path, f.final_path)) {
        dos_host::forget_folders();
        return dos_host::dos_error(renamed, f.drive, Access::Write, kDosAccessDenied);
    }
    flush_folder(f.final_path);
    dos_host::forget_folders();
    return kDosOk;
}

}  // namespace pc
