#include "platform/machine/temp_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

#include "platform/machine/ending_signals.h"

namespace pc {
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
constexpr size_t kNameKeep = 200;      // of the target's name, so the temporary one fits NAME_MAX
constexpr int kNameTries = 100;
constexpr std::string_view kEnd = ".new";
// Temporary files open at once: every DOS handle of a program may be a replacement, and the
// machine writes a few of its own (snapshots, the sound file).
constexpr size_t kMostOpen = 96;

// The temporary files this process has open, for the signal handler to remove. A slot is
// free, taken while its path is written, or live; only live ones are removed, and only by
// the process that made them (a fork of it has a copy of the table). The states are kept
// apart from the paths, so that looking for a slot reads one small array.
enum SlotState : int { kFree, kTaken, kLive };
std::array<std::atomic<int>, kMostOpen> g_states{};
std::array<pid_t, kMostOpen> g_owners{};
char g_paths[kMostOpen][PATH_MAX];
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

void remove_all_now() {
    const pid_t self = getpid();
    for (size_t i = 0; i < kMostOpen; ++i)
        if (g_states[i].load() == kLive && g_owners[i] == self) unlink(g_paths[i]);
}

// A slot for `path`, taken; kMostOpen when none is free.
size_t take_slot(const std::string& path) {
    for (size_t i = 0; i < kMostOpen; ++i) {
        int expected = kFree;
        if (!g_states[i].compare_exchange_strong(expected, kTaken)) continue;
        std::memcpy(g_paths[i], path.c_str(), path.size() + 1);
        g_owners[i] = getpid();
        return i;
    }
    return kMostOpen;
}

void free_slot(const std::string& path) {
    const pid_t self = getpid();
    for (size_t i = 0; i < kMostOpen; ++i) {
        if (g_states[i].load() == kLive && g_owners[i] == self && path == g_paths[i]) {
            g_states[i].store(kFree);
            return;
        }
    }
}

std::string folder_part(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// How the temporary names of a target begin: a dot, the target's name, a dot; then come
// the process id, "-", a number and ".new".
std::string temp_prefix(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return "." + name.substr(0, kNameKeep) + ".";
}

// The process id in a temporary name of the target whose names begin with `prefix`; 0 for
// any other name.
pid_t temp_owner(std::string_view name, const std::string& prefix) {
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

}  // namespace

void remove_temp_files_when_ending() {
    run_on_ending_signal(remove_all_now);
}

int open_temp_file(const std::string& target, std::string* temp_path) {
    static std::atomic<unsigned> counter{0};
    remove_temp_files_when_ending();
    const std::string start = folder_part(target) + temp_prefix(target) + std::to_string(getpid());
    int err = EEXIST;
    for (int attempt = 0; attempt < kNameTries && err == EEXIST; ++attempt) {
        const std::string path = start + "-" + std::to_string(++counter) + std::string(kEnd);
        if (path.size() >= PATH_MAX) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const size_t slot = take_slot(path);
        if (slot == kMostOpen) {
            errno = EMFILE;
            return -1;
        }
        // Signals wait while the file is made and marked live, so one that ends the process
        // in between cannot leave the new file behind.
        sigset_t all, before;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &before);
        const int fd =
            open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        err = fd < 0 ? errno : 0;
        g_states[slot].store(fd >= 0 ? kLive : kFree);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        if (fd >= 0) {
            *temp_path = path;
            return fd;
        }
    }
    errno = err;
    return -1;
}

int rename_temp_file(const std::string& temp_path, const std::string& target) {
    if (rename(temp_path.c_str(), target.c_str()) == 0) {
        free_slot(temp_path);
        return 0;
    }
    const int err = errno;
    remove_temp_file(temp_path);
    return err;
}

void remove_temp_file(const std::string& temp_path) {
    unlink(temp_path.c_str());
    free_slot(temp_path);
}

bool remove_leftover_temps(const std::string& target) {
    const std::string folder = folder_part(target);
    DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
    if (!listing) return false;
    const std::string prefix = temp_prefix(target);
    bool removed = false;
    while (const dirent* entry = readdir(listing)) {
        const pid_t owner = temp_owner(entry->d_name, prefix);
        // A live process's file may be a write under way, and so may one of this process.
        if (owner == 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
        removed |= unlink((folder + entry->d_name).c_str()) == 0;
    }
    closedir(listing);
    return removed;
}

bool write_file_safely(const std::string& path, const void* data, size_t size) {
    std::string temp;
    const int fd = open_temp_file(path, &temp);
    if (fd < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = close(fd) == 0 && ok;
    if (!ok) {
        remove_temp_file(temp);
        return false;
    }
    return rename_temp_file(temp, path) == 0;
}

}  // namespace pc
