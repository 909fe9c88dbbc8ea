/*
 * Runs programs against a private X server and talks to that server from the test process. start()
 * forks Xvfb and learns the display number through a pipe; xdotool() and close_window() then reach
 * the server by that number, so they need a successful start() first. The session holds the
 * server's pid, which start() sets and which kill_server() and the destructor use to end and reap
 * it. Programs launched with spawn() are separate processes that the session doesn't track: their
 * pids go to wait_exit().
 */
#include "tests/window/xvfb_session.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "tests/support/launch/launch.h"

namespace pc_test {
namespace {

constexpr int kStartTimeoutMs = 10'000;
constexpr auto kPollStep = std::chrono::milliseconds(10);

// Children end with the test, however it ends, so that no server or program is left behind.
[[noreturn]] void exec_or_die(const std::vector<std::string>& argv) {
    // Set before execvp, which keeps the setting for an ordinary program.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise run or be written twice; 127 is the shell's status for a
    // command not found.
    _exit(127);
}

}  // namespace

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

XvfbSession::~XvfbSession() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

void XvfbSession::kill_server() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // With the pid reaped, the number may go to another process; -1 keeps the destructor from
    // signalling it.
    pid_ = -1;
}

bool XvfbSession::start(std::string* error) {
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "no pipe";
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // The pipe's write end stays open across the exec, and its number is passed as text so
        // that Xvfb can write the display number there.
        exec_or_die({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp"});
    }
    // While the parent held a write end, a server that died early would give no end of file, and
    // the loop below would wait out its timeout.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number can arrive in pieces; only the newline shows that it is complete.
    while (number.find('\n') == std::string::npos && poll(&p, 1, kStartTimeoutMs) > 0) {
        char buf[16];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    // pid_ stays set here, so the destructor still ends and reaps the child.
    if (number.find('\n') == std::string::npos) {
        *error = "Xvfb did not come up";
        return false;
    }
    // "99\n" from the server becomes ":99".
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

std::string XvfbSession::xdotool(const std::string& arguments, int timeout_s) const {
    // A shell parses this line, so the caller quotes whatever in `arguments` needs it.
    const std::string cmd = "DISPLAY=" + display_ + " timeout " + std::to_string(timeout_s) +
                            " xdotool " + arguments + " 2>/dev/null";
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return {};
    std::string text;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, out)) text.append(buf, n);
    // A run cut off by `timeout` exits with a nonzero status too, so partial output is dropped.
    if (pclose(out) != 0) return {};
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

bool XvfbSession::close_window(unsigned long window) const {
    Display* x = XOpenDisplay(display_.c_str());
    if (!x) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
    // Closing the connection also flushes the queued event to the server.
    XCloseDisplay(x);
    return sent;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& dir, const std::string& log) {
    return launch::start({.argv = argv, .dir = dir, .env = env, .out = log, .err = log});
}

int wait_exit(pid_t pid, int timeout_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    // Death by a signal gives -1, the same as a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pc_test
