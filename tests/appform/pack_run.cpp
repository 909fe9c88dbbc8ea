#include "pack_run.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace appform_test {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Spit(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

RunResult RunForm(const fs::path& dir, const std::string& keys, long file_size_limit) {
    Spit(dir / "keys.txt", keys);
    fs::create_directories(dir / "snaps");
    const fs::path err_path = dir / "snaps" / "stderr.txt";
    const std::string program = std::string(PACK_DIR) + "/appform";
    const std::string drives = "C=" + dir.string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        setenv("ARTPACK_FRONTEND", "headless", 1);
        setenv("ARTPACK_KEYS", (dir / "keys.txt").c_str(), 1);
        setenv("ARTPACK_SNAP_DIR", (dir / "snaps").c_str(), 1);
        setenv("ARTPACK_DRIVES", drives.c_str(), 1);
        if (file_size_limit > 0) {
            // A write past the limit then fails with an error instead of a signal.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{static_cast<rlim_t>(file_size_limit),
                         static_cast<rlim_t>(file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execl(program.c_str(), "appform", static_cast<char*>(nullptr));
        _exit(127);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    return RunResult{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(err_path)};
}

bool ReadPng(const fs::path& path, Picture* picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->pixels.resize(rgb.size() / 3);
    for (size_t i = 0; i < picture->pixels.size(); ++i)
        picture->pixels[i] =
            static_cast<uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
    return true;
}

}  // namespace appform_test
