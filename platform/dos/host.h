// How DOS maps onto the host: the drive table, the current directory of
// each drive, DOS paths resolved to host paths, host errors turned into DOS errors and
// critical errors. Used by the DOS services and their tests, never by the programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace pc::dos_host {

constexpr int kDriveLetters = 26;  // A: to Z:
constexpr int kDriveC = 2;

// Makes the drive table of `setting` (ARTPACK_DRIVES of the settings, "C=/,D=/mnt/usb";
// "" is C: as /) and the host working directory: every drive starts at its root, the
// current drive and its directory are those of the working directory. Without it, the
// first use makes the table of "".
void load_drives(const std::string& setting);
// The same again with the setting in force, after the working directory changed.
void reload_drives();
// The host folder whose drive and directory become the current ones at start, in place of
// the working directory (a program started on a folder); "" for the working directory.
void start_in_folder(const std::string& host_folder);

// The host folder of a drive's root ("" for a drive that does not exist).
std::string drive_root(int drive);

// A DOS path resolved as far as the folder that holds its last part.
struct Resolved {
    int drive = 0;
    std::vector<std::string> host_dirs;  // folders from the drive's root, host names
    std::vector<std::string> dos_dirs;   // the same, as DOS names them
    std::string folder;                  // host path of the folder holding `leaf`
    std::string leaf;                    // the last part as given ("" when the path names a folder)
};

// Resolves `path` ("D:\ART\LOGO.ANS", "..\X", "LOGO.ANS") up to its last part. "." and
// ".." anywhere but in the last part (and in it unless `keep_leaf`) move through the
// folders, never above the drive's root. Returns 0 or a DOS error; a drive that is not
// ready raises the critical error.
int resolve(const char* path, bool keep_leaf, Resolved* out);

// The host name of `leaf` in `folder` (an existing entry, matched as DOS would), or ""
// when there is none. Returns 0, or a DOS error when the folder cannot be read.
int find_leaf(const Resolved& where, std::string* host_name, std::string* dos_name);

// The DOS path of a host path on the drives: "C:\HOME\ART". False when no drive holds it.
bool dos_path_of(const std::string& host_path, std::string* dos_path);

// The program file (see program_path): true when `name` is its DOS name while it lies on
// no drive, with the host path to open it by.
bool program_file(const char* name, std::string* host_path);
// The program's folder (see program_folder) while it lies on no drive: true when `path` is
// a name in it, its DOS name without a drive, a backslash and a plain last part; `out` is
// then that part in the host folder.
bool in_program_folder(std::string_view path, Resolved* out);

// DOS packed date and time of a host file time, in local time.
void pack_file_time(const struct timespec& when, uint16_t* date, uint16_t* time);

// --- errors ---
enum class Access { Read, Write };
// The DOS error a call returns for the host error `err` of an operation on `drive`.
// Device-level errors (EIO, ENOMEDIUM, EROFS on a write) go through the critical-error
// handler; `not_found` is what ENOENT means here (file or path not found).
int dos_error(int err, int drive, Access access, int not_found);
// Raises the critical error "drive not ready" for `drive`.
int drive_not_ready(int drive);

// --- faults for tests ---
// From now on, host writes of DOS handles succeed for `budget` more bytes and then fail
// with `err`; a negative budget ends the fault. `sync_err` makes every flush to disk fail
// with it (0: none).
void inject_write_fault(long budget, int err);
void inject_sync_fault(int sync_err);

}  // namespace pc::dos_host
