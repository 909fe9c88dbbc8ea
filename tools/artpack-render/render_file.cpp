/*
 * Takes one input from path to PNG: it is checked, made absolute, reduced to the name the viewers
 * open, given a kind and passed to the RIP or the text renderer. Each step hands back a reason as
 * text, and the first that is not empty ends the work.
 */
#include "tools/artpack-render/render_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "artview/art_formats.h"
#include "artview/sauce.h"
#include "platform/machine/quoted_name.h"
#include "tools/artpack-render/batch_machine.h"
#include "tools/artpack-render/rip_picture.h"
#include "tools/artpack-render/text_art.h"
#include "tools/artpack-render/workers.h"

namespace artpack_render {

namespace {

namespace fs = std::filesystem;

// Why the file cannot be rendered before any of it is read; "" when it can be tried.
std::string unreadable(const std::string& input) {
    struct stat info {};
    if (stat(input.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "is a folder";
    // Tested before the open, since opening a FIFO to read would block until something writes to
    // it.
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    // Opened only to learn whether reading is permitted, which stat does not tell.
    const int fd = open(input.c_str(), O_RDONLY);
    if (fd < 0) return std::strerror(errno);
    close(fd);
    return "";
}

// The RIP renderer only fills a frame, so the PNG is written here; render_text_art writes its own.
std::string render_rip(const std::string& dos_name, const std::string& output) {
    pc::Frame frame;
    const std::string error = render_rip_picture(dos_name, &frame);
    if (!error.empty()) return error;
    return pc::write_png(output, frame) ? "" : "cannot write " + pc::quoted_name(output);
}

}  // namespace

std::string render_file(const std::string& input, const std::string& output, int forced_kind) {
    if (std::string error = unreadable(input); !error.empty()) return error;
    std::error_code error;
    const std::string file = fs::absolute(input, error).lexically_normal().string();
    if (error) return "its folder cannot be found: " + error.message();
    // The viewers open a file by its whole path, which the system holds to PATH_MAX.
    if (file.size() >= PATH_MAX)
        return "its path is longer than the " + std::to_string(PATH_MAX - 1) +
               " bytes a path may have";
    std::string dos_name;
    enter_folder_of(file, &dos_name);
    int kind = forced_kind;
    // A forced kind skips this detection, so a file with no usable record or name can still be
    // drawn.
    if (kind == artview::kKindNone) {
        artview::SAUCEINFO_T sauce;
        artview::ReadSAUCE(dos_name.c_str(), &sauce);
        kind = artview::ART_Kind(sauce, dos_name.c_str());
    }
    if (kind == artview::kKindNone) return "not an art file (use -t TYPE to draw it anyway)";
    if (kind == artview::kKindRip) return render_rip(dos_name, output);
    std::string note;
    std::string failed = render_text_art(dos_name, kind, output, &note);
    // A note is printed under the input's name but not returned, so the picture still counts as a
    // success. When drawing failed the note is dropped and only the reason goes back.
    if (failed.empty() && !note.empty()) report_failure(input, note);
    return failed;
}

}  // namespace artpack_render
