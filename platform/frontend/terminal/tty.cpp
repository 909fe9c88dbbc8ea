#include "platform/frontend/terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/machine/ending_signals.h"

namespace pc::term {
namespace {

// Alternate screen, terminal cursor hidden, no wrap at the right margin.
constexpr char kEnterModes[] = "\x1b[?1049h\x1b[?25l\x1b[?7l";
// Colours reset, wrap and cursor back, main screen.
constexpr char kLeaveModes[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// The signals the frontend takes for itself while the terminal is its.
constexpr int kTakenSignals[] = {SIGINT, SIGWINCH, SIGTSTP, SIGCONT};
constexpr size_t kReadChunk = 4096;
constexpr int64_t kNsPerSecond = 1'000'000'000;

// What the signal handlers need: plain data only, as handlers may touch nothing else.
struct termios g_saved;
char g_restore[Tty::kMaxRestoreBytes + sizeof kLeaveModes];
size_t g_restore_length = 0;
volatile sig_atomic_t g_active = 0;
volatile sig_atomic_t g_resized = 0;
std::atomic<int> g_interrupts{0};
struct sigaction g_taken_before[std::size(kTakenSignals)];
static_assert(std::atomic<int>::is_always_lock_free, "counted in a signal handler");
int g_wake[2] = {-1, -1};

// Carries on after a partial write or an interrupted call; any other failure drops the rest
// silently, as a handler has nowhere to report it.
void write_raw(const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<size_t>(n);
    }
}

// Async-signal-safe: write() and tcsetattr() only.
void restore_terminal() {
    if (!g_active) return;
    // Cleared before the work, so a second call, from leave, a signal or atexit, does nothing.
    g_active = 0;
    write_raw(g_restore, g_restore_length);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
}

// Starts from g_saved, not from the current settings, so it can be repeated after a stop with the
// same result.
void make_raw() {
    struct termios raw = g_saved;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 0;  // reads return at once with what is there
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void wake_up() {
    // A handler may run between a failed call and the check of its errno, so the interrupted code
    // must find errno unchanged.
    const int saved = errno;
    if (g_wake[1] >= 0 && ::write(g_wake[1], "!", 1) < 0) {
        // A full pipe already holds a wake-up.
    }
    errno = saved;
}

void on_interrupt(int) {
    ++g_interrupts;
    wake_up();
}

void on_resize(int) {
    g_resized = 1;
    wake_up();
}

void on_stop(int) {
    const bool was_active = g_active;
    restore_terminal();
    g_active = was_active;  // on_continue takes the terminal back
    // The handler has to give way to the default action, or the raised signal would not stop the
    // process. on_continue installs it again for the next stop.
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
}

void on_continue(int);

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

void on_continue(int) {
    if (!g_active) return;
    make_raw();
    write_raw(kEnterModes, sizeof kEnterModes - 1);
    install(SIGTSTP, on_stop, SA_RESTART);
    on_resize(0);  // everything is drawn again
}

}  // namespace

bool Tty::available() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

bool Tty::enter() {
    if (tcgetattr(STDIN_FILENO, &g_saved) != 0) return false;
    std::memcpy(g_restore, kLeaveModes, sizeof kLeaveModes - 1);
    g_restore_length = sizeof kLeaveModes - 1;
    if (g_wake[0] < 0 && pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;

    // Every signal that ends the program puts the terminal back first.
    run_on_ending_signal(restore_terminal);
    for (size_t i = 0; i < std::size(kTakenSignals); ++i)
        sigaction(kTakenSignals[i], nullptr, &g_taken_before[i]);
    install(SIGINT, on_interrupt, SA_RESTART);
    install(SIGWINCH, on_resize, SA_RESTART);
    install(SIGTSTP, on_stop, SA_RESTART);
    install(SIGCONT, on_continue, SA_RESTART);
    [[maybe_unused]] static const bool at_exit = std::atexit(restore_terminal) == 0;

    make_raw();
    g_active = 1;
    write_raw(kEnterModes, sizeof kEnterModes - 1);
    return true;
}

void Tty::leave() {
    restore_terminal();
    for (size_t i = 0; i < std::size(kTakenSignals); ++i)
        sigaction(kTakenSignals[i], &g_taken_before[i], nullptr);
}

// Call it after enter, which resets the buffer to the leave sequence alone. Each addition goes in
// front of earlier ones, so modes are undone in reverse order.
void Tty::add_restore(std::string_view bytes) {
    // Right after enter this is 128; adding 8 bytes leaves 120. A sequence that does not fit is
    // dropped whole, since part of one would garble the terminal.
    const size_t room = kMaxRestoreBytes + sizeof kLeaveModes - 1 - g_restore_length;
    if (bytes.size() > room) return;
    // Undo sequences go before the leave sequence: they belong to the alternate screen.
    std::memmove(g_restore + bytes.size(), g_restore, g_restore_length);
    std::memcpy(g_restore, bytes.data(), bytes.size());
    g_restore_length += bytes.size();
}

TermSize Tty::size() const {
    struct winsize ws;
    std::memset(&ws, 0, sizeof ws);
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return {};
    return {ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

void Tty::write(std::string_view bytes) const {
    write_raw(bytes.data(), bytes.size());
}

std::string Tty::read_available() const {
    std::string out;
    char buffer[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
        // A short read means the input is used up; a full buffer may have more behind it, so the
        // loop asks again.
        if (static_cast<size_t>(n) < sizeof buffer) break;
    }
    return out;
}

void Tty::wait(int64_t timeout_ns) const {
    struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    const nfds_t count = g_wake[0] >= 0 ? 2 : 1;
    if (timeout_ns < 0) timeout_ns = 0;
    // 1,500,000,000 ns becomes 1 s and 500,000,000 ns. Negative values were raised to 0 above
    // because ppoll rejects them.
    const struct timespec timeout = {static_cast<time_t>(timeout_ns / kNsPerSecond),
                                     static_cast<long>(timeout_ns % kNsPerSecond)};
    ppoll(fds, count, &timeout, nullptr);
    // A terminal that has gone away does what its hang-up does: put back what can be put
    // back and end, rather than wake for ever.
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) raise(SIGHUP);
    // Emptied completely, so that many signals cost one wake-up and old bytes do not end the next
    // wait early.
    if (count == 2 && (fds[1].revents & POLLIN)) {
        char drain[64];
        while (::read(g_wake[0], drain, sizeof drain) > 0) {
        }
    }
}

bool Tty::take_resized() {
    const bool r = g_resized;
    g_resized = 0;
    return r;
}

int Tty::take_interrupts() {
    // Read and reset in one step, so an interrupt arriving in between is not lost.
    return g_interrupts.exchange(0);
}

}  // namespace pc::term
