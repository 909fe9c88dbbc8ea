// The program file and the program's own folder, as DOS names them.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/dos.h"
#include "platform/dos/host.h"
#include "platform/dos/names.h"
#include "platform/machine/cp437.h"

namespace pc {

namespace {

constexpr const char* kOwnExecutable = "/proc/self/exe";
constexpr uint8_t kAnyEntry =
    kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrDirectory | kAttrArchive;

std::string executable_path() {
    char path[PATH_MAX];
    ssize_t n = readlink(kOwnExecutable, path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(kOwnExecutable);
}

// The host folder of the program's data files: the program file's own folder, or, for a
// program installed into bin/ with its data under share/, that data folder. It does not
// change while the program runs.
const std::string& data_folder() {
    static const std::string folder = [] {
        const std::string exe = executable_path();
        const size_t slash = exe.rfind('/');
        const std::string own =
            slash == 0 || slash == std::string::npos ? "/" : exe.substr(0, slash);
        char real[PATH_MAX];
        struct stat st;
        const std::string installed = own + "/" + ARTPACK_DATA_FROM_PROGRAM;
        if (realpath(installed.c_str(), real) && stat(real, &st) == 0 && S_ISDIR(st.st_mode))
            return std::string(real);
        return own;
    }();
    return folder;
}

// A host path on no drive is named in DOS form without a drive ("\OPT\PACK\ARTVIEW");
// opening exactly that name opens the executable, and a name in the program's folder so
// named opens that file, so a program can always read its own file and data.
std::string off_drive_name(const std::string& host_path) {
    std::string name = dos_names::dos_upper(utf8_to_cp437(host_path));
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

// The DOS name of a host path: on its drive, else off the drives.
const char* dos_name_of(const std::string& host, std::string* text) {
    std::string dos;
    if (!dos_host::dos_path_of(host, &dos)) dos = off_drive_name(host);
    if (*text != dos) *text = dos;
    return text->c_str();
}

}  // namespace

const char* program_path() {
    static std::string text;
    return dos_name_of(executable_path(), &text);
}

const char* program_folder() {
    static std::string text;
    return dos_name_of(data_folder(), &text);
}

std::string data_file(std::string_view name) {
    std::string own = std::string(name);
    FindData found{};
    if (find_first(own.c_str(), kAnyEntry, &found) == kDosOk) return own;
    std::string beside = std::string(program_folder()) + '\\' + own;
    return find_first(beside.c_str(), kAnyEntry, &found) == kDosOk ? beside : own;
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

bool in_program_folder(std::string_view path, Resolved* out) {
    if (path.empty() || (path[0] != '\\' && path[0] != '/')) return false;
    const std::string& host = data_folder();
    std::string dos;
    if (dos_path_of(host, &dos)) return false;
    std::string given = dos_names::dos_upper(path);
    for (char& c : given)
        if (c == '/') c = '\\';
    const std::string prefix = off_drive_name(host) + '\\';
    if (given.size() <= prefix.size() || given.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string_view leaf = path.substr(prefix.size());
    if (leaf.find_first_of("\\/") != std::string_view::npos || leaf == "." || leaf == "..")
        return false;
    *out = Resolved();
    out->drive = current_drive();
    out->folder = host;
    out->leaf = std::string(leaf);
    return true;
}

}  // namespace dos_host
}  // namespace pc
