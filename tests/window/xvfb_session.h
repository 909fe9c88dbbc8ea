// A private X display for the window tests and benchmarks: Xvfb on a display number it
// picks itself, programs started on it, and the few X requests the tests need (finding
// the program's window, typing into it, closing it as the window manager would).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pc_test {

// True when `program` is found on PATH.
bool on_path(const std::string& program);

class XvfbSession {
   public:
    XvfbSession() = default;
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;
    ~XvfbSession();

    // Starts the server; false with `error` set when it does not come up.
    bool start(std::string* error);
    // Kills the server, as a dropped connection or a crash ends it for its programs.
    void kill_server();
    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }

    // Runs an xdotool command line on this display; its output without the final newline,
    // or empty after a failure or `timeout_s` seconds.
    std::string xdotool(const std::string& arguments, int timeout_s = 10) const;
    // Asks `window` to close, as a window manager's close button does.
    bool close_window(unsigned long window) const;

   private:
    pid_t pid_ = -1;
    std::string display_;
};

// Starts `argv` in `dir` with `env` added to the environment, output to `log`.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& dir, const std::string& log);
// The exit status of `pid`, or -1 (and the process killed) after `timeout_ms`.
int wait_exit(pid_t pid, int timeout_ms);

}  // namespace pc_test
