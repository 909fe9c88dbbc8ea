#include "platform/machine/ending_signals.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace pc {
namespace {

constexpr size_t kMostSteps = 8;
constexpr int kSignalSlots = 65;  // signal numbers 1..64

// Signals whose default action ends the process; the real-time ones are added at run time.
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
};

// Faults, whose handler (a sanitizer's) is run after the steps; any other signal that has a
// handler already is left to it.
constexpr int kFaults[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// What the handler reads: plain data, written before the handlers are installed or, for a
// step, before the count that makes it visible.
std::array<std::atomic<EndingStep>, kMostSteps> g_steps{};
std::atomic<size_t> g_step_count{0};
std::atomic_flag g_steps_run = ATOMIC_FLAG_INIT;
struct sigaction g_before[kSignalSlots];
static_assert(std::atomic<EndingStep>::is_always_lock_free, "read in a signal handler");
static_assert(std::atomic<size_t>::is_always_lock_free, "read in a signal handler");

std::mutex& registration() {
    static std::mutex m;
    return m;
}

std::vector<int> ending_signals() {
    std::vector<int> all(std::begin(kEndingSignals), std::end(kEndingSignals));
    for (int sig = SIGRTMIN; sig <= SIGRTMAX && sig < kSignalSlots; ++sig) all.push_back(sig);
    return all;
}

bool is_fault(int sig) {
    return std::find(std::begin(kFaults), std::end(kFaults), sig) != std::end(kFaults);
}

void on_ending_signal(int sig, siginfo_t* info, void* context) {
    if (!g_steps_run.test_and_set()) {
        const size_t count = g_step_count.load();
        for (size_t i = 0; i < count; ++i) g_steps[i].load()();
    }
    // A fault the processor raised goes on to the handler that was there (a sanitizer's
    // report); one sent by another process is no fault here, and ends the process plainly.
    const struct sigaction& before = g_before[sig];
    if (info && info->si_code > 0) {
        if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction) {
            before.sa_sigaction(sig, info, context);
            return;
        }
        if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL &&
            before.sa_handler != SIG_IGN) {
            before.sa_handler(sig);
            return;
        }
    }
    // Blocked while this handler runs, the signal is delivered again as it returns, now
    // with its default action.
    signal(sig, SIG_DFL);
    raise(sig);
}

void install() {
    const std::vector<int> signals = ending_signals();
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = on_ending_signal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    // One ending at a time: the others wait while the steps run.
    sigemptyset(&action.sa_mask);
    for (int sig : signals) sigaddset(&action.sa_mask, sig);
    for (int sig : signals) {
        struct sigaction current;
        if (sigaction(sig, nullptr, &current) != 0) continue;
        const bool plain = !(current.sa_flags & SA_SIGINFO);
        if (plain && current.sa_handler == SIG_IGN) continue;
        if (!(plain && current.sa_handler == SIG_DFL) && !is_fault(sig)) continue;
        g_before[sig] = current;
        sigaction(sig, &action, nullptr);
    }
}

}  // namespace

void run_on_ending_signal(EndingStep step) {
    std::lock_guard<std::mutex> lock(registration());
    const size_t count = g_step_count.load();
    for (size_t i = 0; i < count; ++i)
        if (g_steps[i].load() == step) return;
    if (count == 0) install();
    if (count >= kMostSteps) return;
    g_steps[count].store(step);
    g_step_count.store(count + 1);
}

}  // namespace pc
