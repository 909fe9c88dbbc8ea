// The table of files the program has open through DOS handles, shared by the file calls
// and the safe replacement of files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos.h"

namespace pc::dos_host {

constexpr int kFirstHandle = 5;    // 0-4 are the standard devices DOS opens for a program
constexpr int kMaxOpenFiles = 64;  // handles kFirstHandle .. kFirstHandle + 63

struct OpenFile {
    int fd = -1;
    OpenMode mode = OpenMode::Read;
    int drive = 0;
    // Text mode: the offset of the first 0x1A (-1 while none is known) and how far the file
    // is known to hold none.
    int64_t text_end = -1;
    int64_t text_scanned = 0;
    // Append: the length the file had when it was opened, which a failed write cuts it back
    // to, and whether anything has been written since.
    int64_t append_base = 0;
    bool appended = false;
    // A file replaced safely: written as `temp_path`, renamed to `final_path` on commit.
    bool replacing = false;
    std::string temp_path, final_path;
    // The first failed write of an append or a replacement; such a file takes no more.
    int failure = kDosOk;
};

bool have_free_handle();
// Takes `file` into the table; kDosTooManyFiles when it is full (the caller closes).
int add_open_file(const OpenFile& file, int* handle);
OpenFile* open_file(int handle);
// Removes the file from the table and gives it to the caller (who closes it).
OpenFile take_open_file(int handle);

// Writes all of `buffer`; returns how much was written, with the host errno in *err when
// that is not all.
size_t write_fully(int fd, const void* buffer, size_t count, int* err);
// Flushes a file to disk; 0 or the host errno.
int flush_to_disk(int fd);

// Unlinks the temporary file of every replacement not committed; the program is ending.
void discard_replacements();

// A new file name the program gives: valid DOS characters and dots, not only dots.
bool valid_new_name(const std::string& name);

}  // namespace pc::dos_host
