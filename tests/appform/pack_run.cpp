#include "pack_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace appform_test {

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
    return RunResult{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(err_path)};
}

}  // namespace appform_test
