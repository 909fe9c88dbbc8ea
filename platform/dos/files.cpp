// DOS file handles on host files: open, read (binary and text), write, seek, close, delete.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos.h"
#include "platform/dos/folder.h"
#include "platform/dos/handles.h"
#include "platform/dos/host.h"
#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"

namespace pc {

using dos_host::Access;
using dos_host::OpenFile;

namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kEndOfText = 0x1A;  // Ctrl+Z: where a text file's input ends
constexpr size_t kChunk = 4096;
constexpr int64_t kLargestPosition = UINT32_MAX;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file

bool writes(OpenMode mode) {
    return mode != OpenMode::Read && mode != OpenMode::Text;
}

int open_flags(OpenMode mode) {
    switch (mode) {
        case OpenMode::Update:
            return O_RDWR;
        case OpenMode::Create:
            return O_RDWR | O_CREAT | O_TRUNC;
        case OpenMode::Append:
            return O_WRONLY | O_APPEND;
        default:
            return O_RDONLY;
    }
}

// Opens a regular host file without waiting on it: a pipe or a device in a folder is no
// file a program can use.
int open_regular(const std::string& path, int flags, int* fd, struct stat* st) {
    *fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, kNewFileMode);
    if (*fd < 0) return errno;
    if (fstat(*fd, st) != 0 || !S_ISREG(st->st_mode)) {
        close(*fd);
        return EACCES;
    }
    fcntl(*fd, F_SETFL, fcntl(*fd, F_GETFL) & ~O_NONBLOCK);
    return 0;
}

// Looks for the end marker between what text reads have seen and `pos`, for a program
// that seeks forward before it reads.
int scan_for_end(OpenFile& f, int64_t pos) {
    uint8_t raw[kChunk];
    while (f.text_scanned < pos) {
        size_t want = static_cast<size_t>(std::min<int64_t>(kChunk, pos - f.text_scanned));
        ssize_t n = pread(f.fd, raw, want, f.text_scanned);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        if (auto* mark = static_cast<uint8_t*>(std::memchr(raw, kEndOfText, n))) {
            f.text_end = f.text_scanned + (mark - raw);
            return 0;
        }
        f.text_scanned += n;
    }
    return 0;
}

// Text mode: every CR is dropped and the first 0x1A ends the input, also when more data
// (a SAUCE record) follows it. Positions stay those of the file's bytes.
int read_text(OpenFile& f, uint8_t* out, unsigned count, unsigned* done) {
    off_t pos = lseek(f.fd, 0, SEEK_CUR);
    int err = pos < 0 ? errno : 0;
    if (!err && f.text_end < 0 && pos > f.text_scanned) err = scan_for_end(f, pos);
    uint8_t raw[kChunk];
    while (!err && *done < count && (f.text_end < 0 || pos < f.text_end)) {
        size_t want = std::min<size_t>(kChunk, count - *done);
        if (f.text_end >= 0) want = std::min<size_t>(want, static_cast<size_t>(f.text_end - pos));
        ssize_t n = read(f.fd, raw, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        ssize_t used = 0;
        for (; used < n && raw[used] != kEndOfText; ++used)
            if (raw[used] != kCarriageReturn) out[(*done)++] = raw[used];
        pos += used;
        f.text_scanned = std::max<int64_t>(f.text_scanned, pos);
        if (used < n) {
            f.text_end = pos;
            lseek(f.fd, pos, SEEK_SET);
        }
    }
    return err ? dos_host::dos_error(err, f.drive, Access::Read, kDosAccessDenied) : kDosOk;
}

int read_binary(OpenFile& f, uint8_t* out, unsigned count, unsigned* done) {
    while (*done < count) {
        ssize_t n = read(f.fd, out + *done, count - *done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return dos_host::dos_error(errno, f.drive, Access::Read, kDosAccessDenied);
        if (n == 0) break;
        *done += static_cast<unsigned>(n);
    }
    return kDosOk;
}

}  // namespace

int dos_open(const char* name, OpenMode mode, int* handle) {
    if (!handle) return kDosInvalidFunction;
    if (!dos_host::have_free_handle()) return kDosTooManyFiles;
    std::string path;
    int drive = current_drive();
    if (!dos_host::program_file(name, &path)) {
        dos_host::Resolved where;
        if (int err = dos_host::resolve(name, true, &where))
            return err == kDosInvalidDrive ? kDosPathNotFound : err;
        drive = where.drive;
        if (where.leaf.empty()) return kDosFileNotFound;
        std::string host;
        if (int err = dos_host::find_leaf(where, &host, nullptr)) return err;
        if (host.empty()) {
            if (mode != OpenMode::Create) return kDosFileNotFound;
            if (!dos_host::valid_new_name(where.leaf)) return kDosPathNotFound;
            host = cp437_to_utf8(where.leaf);
        }
        path = dos_host::join_host(where.folder, host);
    } else if (writes(mode)) {
        return kDosAccessDenied;
    }

    struct stat st;
    if (writes(mode) && stat(path.c_str(), &st) == 0 &&
        (!S_ISREG(st.st_mode) || dos_host::read_only(path, st)))
        return kDosAccessDenied;
    OpenFile file;
    file.mode = mode;
    file.drive = drive;
    int err = open_regular(path, open_flags(mode), &file.fd, &st);
    if (mode == OpenMode::Create) dos_host::forget_folders();
    if (err)
        return dos_host::dos_error(err, drive, writes(mode) ? Access::Write : Access::Read,
                                   kDosFileNotFound);
    file.append_base = st.st_size;
    if (int full = dos_host::add_open_file(file, handle)) {
        close(file.fd);
        return full;
    }
    return kDosOk;
}

int dos_read(int handle, void* buffer, unsigned count, unsigned* done) {
    // A program that reads and draws a long picture makes no other call for minutes.
    machine().attend_frontend();
    unsigned got = 0;
    if (done) *done = 0;
    OpenFile* f = dos_host::open_file(handle);
    if (!f) return kDosInvalidHandle;
    if (f->mode == OpenMode::Append) return kDosAccessDenied;
    auto* out = static_cast<uint8_t*>(buffer);
    int code = f->mode == OpenMode::Text ? read_text(*f, out, count, &got)
                                         : read_binary(*f, out, count, &got);
    if (done) *done = got;
    return code;
}

// DOS semantics: a disk that fills up gives a short count and no error (the programs'
// runtime reports the disk full); a write of 0 bytes sets the file's length to the
// current position.
int dos_write(int handle, const void* buffer, unsigned count, unsigned* done) {
    if (done) *done = 0;
    OpenFile* f = dos_host::open_file(handle);
    if (!f) return kDosInvalidHandle;
    if (!writes(f->mode)) return kDosAccessDenied;
    if (f->failure) return f->failure == kDosDiskFull ? kDosOk : f->failure;
    if (count == 0) {
        if (f->mode == OpenMode::Append) return kDosOk;
        off_t pos = lseek(f->fd, 0, SEEK_CUR);
        if (pos >= 0 && ftruncate(f->fd, pos) == 0) return kDosOk;
        return dos_host::dos_error(errno, f->drive, Access::Write, kDosAccessDenied);
    }
    int err = 0;
    size_t written = dos_host::write_fully(f->fd, buffer, count, &err);
    // A failed append leaves the file as long as it was before the program opened it, so
    // that a half-written record never stays behind.
    if (f->mode == OpenMode::Append) {
        f->appended = true;
        if (err) {
            written = 0;
            if (ftruncate(f->fd, f->append_base) != 0) err = errno;
        }
    }
    if (done) *done = static_cast<unsigned>(written);
    if (!err) return kDosOk;
    int code = dos_host::dos_error(err, f->drive, Access::Write, kDosAccessDenied);
    if (f->mode == OpenMode::Append || f->replacing) f->failure = code;
    return code == kDosDiskFull ? kDosOk : code;
}

int dos_seek(int handle, int32_t offset, SeekFrom from, uint32_t* position) {
    OpenFile* f = dos_host::open_file(handle);
    if (!f) return kDosInvalidHandle;
    int64_t base = 0;
    if (from == SeekFrom::Current) {
        base = lseek(f->fd, 0, SEEK_CUR);
    } else if (from == SeekFrom::End) {
        struct stat st;
        base = fstat(f->fd, &st) == 0 ? st.st_size : -1;
    }
    if (base < 0) return dos_host::dos_error(errno, f->drive, Access::Read, kDosAccessDenied);
    int64_t target = base + offset;
    if (target < 0 || target > kLargestPosition) return kDosInvalidFunction;
    if (lseek(f->fd, target, SEEK_SET) < 0)
        return dos_host::dos_error(errno, f->drive, Access::Read, kDosAccessDenied);
    if (position) *position = static_cast<uint32_t>(target);
    return kDosOk;
}

int dos_close(int handle) {
    OpenFile* open = dos_host::open_file(handle);
    if (!open) return kDosInvalidHandle;
    if (open->replacing) return dos_commit(handle);
    OpenFile f = dos_host::take_open_file(handle);
    int err = 0;
    // An append is complete only once it is on the disk; one that cannot get there is cut
    // back like a failed write.
    if (f.mode == OpenMode::Append && f.appended && !f.failure) {
        err = dos_host::flush_to_disk(f.fd);
        if (err && ftruncate(f.fd, f.append_base) != 0) err = errno;
    }
    if (close(f.fd) != 0 && !err && errno != EINTR) err = errno;
    return err ? dos_host::dos_error(err, f.drive, writes(f.mode) ? Access::Write : Access::Read,
                                     kDosAccessDenied)
               : kDosOk;
}

int dos_delete(const char* name) {
    dos_host::Resolved where;
    if (int err = dos_host::resolve(name, true, &where))
        return err == kDosInvalidDrive ? kDosPathNotFound : err;
    std::string host;
    if (int err = dos_host::find_leaf(where, &host, nullptr)) return err;
    if (host.empty()) return kDosFileNotFound;
    std::string path = dos_host::join_host(where.folder, host);
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || dos_host::read_only(path, st)))
        return kDosAccessDenied;
    int err = unlink(path.c_str()) == 0 ? 0 : errno;
    dos_host::forget_folders();
    return dos_host::dos_error(err, where.drive, Access::Write, kDosFileNotFound);
}

}  // namespace pc
