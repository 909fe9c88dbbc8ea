// DOS on the host: files, directory search, drives, the current directory, the date, the
// exit code and the critical-error hook. Names are code page 437 bytes in the DOS form
// ("C:\ART\LOGO.ANS"); dos_host.h says how they map onto the host's files. Calls return
// 0 for success or a DOS error code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// DOS error codes the calls return.
enum DosError : int {
    kDosOk = 0,
    kDosInvalidFunction = 1,
    kDosFileNotFound = 2,
    kDosPathNotFound = 3,
    kDosTooManyFiles = 4,
    kDosAccessDenied = 5,
    kDosInvalidHandle = 6,
    kDosInvalidDrive = 15,
    kDosNoMoreFiles = 18,
    kDosWriteProtect = 19,
    kDosNotReady = 21,
    kDosGeneralFailure = 31,
    kDosDiskFull = 39,  // reported by the programs' runtime for a short write
};

enum class OpenMode {
    Read,    // binary, read only
    Update,  // binary, read and write, existing file
    Create,  // binary, new or truncated file, read and write
    Text,    // read only; every CR dropped, the first 0x1A ends the input
    Append,  // binary, write at the end; a failed write is cut back
};

int dos_open(const char* name, OpenMode mode, int* handle);
int dos_read(int handle, void* buffer, unsigned count, unsigned* done);
int dos_write(int handle, const void* buffer, unsigned count, unsigned* done);
enum class SeekFrom { Start = 0, Current = 1, End = 2 };
int dos_seek(int handle, int32_t offset, SeekFrom from, uint32_t* position);
int dos_close(int handle);
// A file is replaced safely: written under a temporary name, renamed over the old one by
// dos_commit only when every write and the close succeeded.
int dos_create_replacing(const char* name, int* handle);
int dos_commit(int handle);  // closes; on failure the old file stays as it was
int dos_delete(const char* name);

// File attributes, as directory search reports and filters them.
enum : uint8_t {
    kAttrReadOnly = 0x01,
    kAttrHidden = 0x02,
    kAttrSystem = 0x04,
    kAttrVolume = 0x08,
    kAttrDirectory = 0x10,
    kAttrArchive = 0x20,
};

struct FindData {
    char name[13];  // 8.3, upper case, NUL-terminated
    uint8_t attr;
    uint32_t size;
    uint16_t date, time;  // DOS packed forms
    int search;           // the platform's search number
};
// Matches `spec` (a wildcard pattern, "*.ANS"); normal files always, directories, hidden
// and system files only when `attr_mask` asks for them.
int find_first(const char* spec, uint8_t attr_mask, FindData* found);
int find_next(FindData* found);

// Drives count from 0 = A:.
void set_drive(int drive);
int current_drive();
int drive_count();  // the last drive letter DOS knows, as a count
bool drive_exists(int drive);
int change_dir(const char* path);  // may include a drive: "D:\ART"
// "C:\HOME\ART" for `drive` (-1: the current one); 0 or an error code.
int current_dir(int drive, char* buffer, int capacity);

struct DosDate {
    int year, month, day, weekday;
};
DosDate dos_date();
struct DosTime {
    int hour, minute, second, hundredths;
};
DosTime dos_time();
// DOS functions 2Bh and 2Dh: they set the program's own clock (an offset from the host's,
// which never changes). 0, or 0xFF for a date outside 1980-2099 or a time out of range,
// which leaves the clock as it was.
int dos_set_date(int year, int month, int day);
int dos_set_time(int hour, int minute, int second, int hundredths);

// The critical-error hook. The handler is called inside a failing call with the device
// error code (0 write protect, 2 not ready, 0x0C general failure, ...), in deverr the
// drive in the low byte and bit 15 clear for a disk device, and must answer with the
// error code the failing call returns (1 and 3 are usual: retry and cancel).
using CriticalHandler = int (*)(unsigned deverr, unsigned errval, void* devhdr);
void set_critical_handler(CriticalHandler handler);

// Ends the program with `status`.
[[noreturn]] void dos_exit(int status);

// The program file, as DOS names it (the host's own executable).
const char* program_path();
// The folder of the program's own data files, as DOS names it: the program file's folder,
// or the pack's data folder when the program is installed ("C:\USR\SHARE\ARTPACK").
// A program finds there what the current directory lacks, as a DOS program on the PATH
// does through its own directory. When no drive holds the folder it is named without a
// drive ("\USR\SHARE\ARTPACK"), and the files in it open and are found by that name.
const char* program_folder();
// The name to open the data file `name` (a plain file name) by: `name` when the current
// directory has an entry so named, else the file in program_folder() when that has it,
// else `name` again, which then fails to open as before.
std::string data_file(std::string_view name);

}  // namespace pc
