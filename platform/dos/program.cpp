// The program file as DOS names it.
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/machine/cp437.h"
#include "platform/dos.h"
#include "platform/dos/host.h"
#include "platform/dos/names.h"

namespace pc {

namespace {

constexpr const char* kOwnExecutable = "/proc/self/exe";

std::string executable_path() {
    char path[PATH_MAX];
    ssize_t n = readlink(kOwnExecutable, path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(kOwnExecutable);
}

// An executable on no drive is named by its host path in DOS form without a drive
// ("\OPT\PACK\ARTVIEW"); opening exactly that name opens the executable, so a program can
// always read its own file.
std::string off_drive_name(const std::string& host_path) {
    std::string name = dos_names::dos_upper(utf8_to_cp437(host_path));
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

std::string& path_text() {
    static std::string text;
    return text;
}

}  // namespace

const char* program_path() {
    std::string host = executable_path();
    std::string dos;
    if (!dos_host::dos_path_of(host, &dos)) dos = off_drive_name(host);
    std::string& text = path_text();
    if (text != dos) text = dos;
    return text.c_str();
}

namespace dos_host {

bool program_file(const char* name, std::string* host_path) {
    if (!name) return false;
    std::string host = executable_path();
    std::string dos;
    if (dos_names::dos_upper(name) != off_drive_name(host) || dos_path_of(host, &dos)) return false;
    *host_path = host;
    return true;
}

}  // namespace dos_host
}  // namespace pc
