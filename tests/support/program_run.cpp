#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace test_support {

fs::path pack_program(const std::string& name) { return fs::path(PACK_DIR) / name; }

fs::path lone_program(const std::string& name, const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path lone = folder / name;
    fs::remove(lone);
    std::error_code linked;
    fs::create_hard_link(pack_program(name), lone, linked);
    if (linked) fs::copy_file(pack_program(name), lone);
    return lone;
}

RunResult run_program(const RunOptions& o) {
    fs::create_directories(o.dir);
    const fs::path snaps = o.snaps.empty() ? o.dir / "snaps" : o.snaps;
    fs::create_directories(snaps);
    const fs::path keys = snaps / "keys.txt";
    const fs::path err_path = snaps / "stderr.txt";
    const fs::path out_path = snaps / "stdout.txt";
    std::ofstream(keys, std::ios::binary | std::ios::trunc) << o.keys;
    const std::string drives = o.drives ? *o.drives : "C=" + o.dir.string();

    std::vector<std::string> argv_text{o.program.filename().string()};
    argv_text.insert(argv_text.end(), o.args.begin(), o.args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (chdir(o.dir.c_str()) != 0) _exit(127);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) dup2(out, 1);
        // A batch job's input: whatever terminal the tests run in is not the program's.
        const int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        setenv("ARTPACK_FRONTEND", "headless", 1);
        setenv("ARTPACK_KEYS", keys.c_str(), 1);
        setenv("ARTPACK_SNAP_DIR", snaps.c_str(), 1);
        if (drives.empty()) {
            unsetenv("ARTPACK_DRIVES");
        } else {
            setenv("ARTPACK_DRIVES", drives.c_str(), 1);
        }
        for (const auto& [name, value] : o.env) setenv(name.c_str(), value.c_str(), 1);
        if (o.file_size_limit > 0) {
            // The program meets the limit as a user's shell leaves it: the signal that a
            // write past it raises is the program's own to deal with.
            signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{static_cast<rlim_t>(o.file_size_limit),
                               static_cast<rlim_t>(o.file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(o.program.c_str(), argv.data());
        _exit(127);
    }
    int raw = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(o.timeout_seconds);
    for (;;) {
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &raw, 0);
            return RunResult{-1, read_file(err_path) + "\n[killed after the time limit]",
                             read_file(out_path)};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return RunResult{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(err_path),
                     read_file(out_path), WIFSIGNALED(raw) ? WTERMSIG(raw) : 0};
}

}  // namespace test_support
