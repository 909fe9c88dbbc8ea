// The open-file table, host writes and flushes (with the faults tests inject), and the
// clean-up of replacements a program leaves unfinished.
#include "platform/dos/handles.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/dos/folder.h"
#include "platform/dos/host.h"
#include "platform/dos/names.h"
#include "platform/machine/temp_file.h"

namespace pc::dos_host {

namespace {

// A negative budget means no write fault; otherwise it is the number of bytes that may still be
// written before write_err is reported.
struct Faults {
    long write_budget = -1;
    int write_err = 0;
    int sync_err = 0;
};

Faults faults;

using FileTable = std::array<std::optional<OpenFile>, kMaxOpenFiles>;

void discard_at_exit() {
    discard_replacements();
}

FileTable& files() {
    static FileTable table;
    // A program that ends with a replacement unfinished leaves the old file as it was and
    // no temporary file behind.
    [[maybe_unused]] static const bool cleanup_registered = std::atexit(discard_at_exit) == 0;
    return table;
}

// Null for a number outside the table: handle 5 is index 0, 68 is index 63, and 69 is refused. The
// slot returned may still be empty.
std::optional<OpenFile>* slot(int handle) {
    int index = handle - kFirstHandle;
    if (index < 0 || index >= kMaxOpenFiles) return nullptr;
    return &files()[index];
}

}  // namespace

bool have_free_handle() {
    auto& table = files();
    return std::any_of(table.begin(), table.end(), [](const auto& f) { return !f; });
}

// Gives out the lowest free handle. When the table is full, `handle` is left unset and the
// descriptor still belongs to the caller.
int add_open_file(const OpenFile& file, int* handle) {
    auto& table = files();
    for (int i = 0; i < kMaxOpenFiles; ++i) {
        if (table[i]) continue;
        table[i] = file;
        *handle = kFirstHandle + i;
        return kDosOk;
    }
    return kDosTooManyFiles;
}

// The pointer leads into the table itself, so changes through it last, and it is good only until
// the entry is taken out or discarded.
OpenFile* open_file(int handle) {
    auto* entry = slot(handle);
    return entry && *entry ? &**entry : nullptr;
}

// The handle must be open, as nothing is checked here; dos_close looks it up with open_file first.
OpenFile take_open_file(int handle) {
    auto* entry = slot(handle);
    OpenFile file = std::move(**entry);
    entry->reset();
    return file;
}

size_t write_fully(int fd, const void* buffer, size_t count, int* err) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    *err = 0;
    while (done < count) {
        size_t want = count - done;
        if (faults.write_budget >= 0) {
            if (faults.write_budget == 0) {
                *err = faults.write_err;
                return done;
            }
            // With a budget of 10 and a count of 16, the first pass writes at most 10 bytes; once
            // the budget is 0, the next pass returns 10 with write_err.
            want = std::min(want, static_cast<size_t>(faults.write_budget));
        }
        ssize_t n = ::write(fd, bytes + done, want);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing is reported as a full disk, which also keeps the loop from
        // spinning.
        if (n <= 0) {
            *err = n < 0 ? errno : ENOSPC;
            return done;
        }
        done += static_cast<size_t>(n);
        if (faults.write_budget >= 0) faults.write_budget -= n;
    }
    return done;
}

int flush_to_disk(int fd) {
    if (faults.sync_err) return faults.sync_err;
    return fsync(fd) == 0 ? 0 : errno;
}

// Can run twice, from dos_exit and again at exit: entries are reset as they are discarded, so the
// second pass finds none. Files that are not replacements stay open in the table.
void discard_replacements() {
    for (auto& entry : files()) {
        if (!entry || !entry->replacing) continue;
        close(entry->fd);
        remove_temp_file(entry->temp_path);
        entry.reset();
    }
    forget_folders();
}

// Checks characters only, not the 8.3 lengths. "" and ".." fail because no character sets `any`.
bool valid_new_name(const std::string& name) {
    bool any = false;
    for (unsigned char c : name) {
        if (c == '.') continue;
        if (!dos_names::valid_char(c)) return false;
        any = true;
    }
    return any;
}

void inject_write_fault(long budget, int err) {
    faults.write_budget = budget;
    faults.write_err = err;
}

void inject_sync_fault(int sync_err) {
    faults.sync_err = sync_err;
}

}  // namespace pc::dos_host
