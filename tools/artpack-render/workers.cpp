#include "tools/artpack-render/workers.h"

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

#include "platform/machine/quoted_name.h"

namespace artpack_render {

namespace {

constexpr const char* kProgram = "artpack-render";
// An input that keeps a worker this long is taken as one that never ends.
constexpr unsigned kSecondsPerInput = 60;
constexpr int64_t kIdle = -1;
constexpr int kStatusOrphaned = 1;  // the parent was gone before the worker began

// What the workers and the parent share: the next input to take, the failures, and the
// input each worker is on, so the parent can name it when the worker dies.
struct Board {
    std::atomic<size_t> next;
    std::atomic<size_t> failed;
    std::atomic<int64_t>* current;  // one a worker, in the same mapping
};

size_t board_bytes(int workers) {
    return sizeof(Board) + sizeof(std::atomic<int64_t>) * static_cast<size_t>(workers);
}

Board* map_board(int workers) {
    // Ordinary memory would be copied at the fork, and the parent would not see what a worker
    // writes.
    void* at = mmap(nullptr, board_bytes(workers), PROT_READ | PROT_WRITE,
                    MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return nullptr;
    Board* board = new (at) Board{};
    // The slots begin right after the Board, in the room board_bytes adds for them.
    board->current = reinterpret_cast<std::atomic<int64_t>*>(board + 1);
    for (int w = 0; w < workers; ++w) new (&board->current[w]) std::atomic<int64_t>(kIdle);
    return board;
}

[[noreturn]] void worker(Board* board, int slot, const WorkerJobs& jobs) {
    for (;;) {
        // Adding and reading in one step gives each number to one worker only. Every worker that
        // finishes also adds once past the end, so next can exceed count.
        const size_t i = board->next.fetch_add(1);
        // Unlike exit, _exit does not run the parent's exit handlers or flush its copied output
        // buffers a second time.
        if (i >= jobs.count) _exit(0);
        board->current[slot] = static_cast<int64_t>(i);
        // Unless handled, SIGALRM ends the process, which leaves the slot set for the parent to
        // find.
        alarm(kSecondsPerInput);
        const std::string why = jobs.work(i);
        alarm(0);
        if (!why.empty()) {
            report_failure(jobs.name(i), why);
            ++board->failed;
        }
        board->current[slot] = kIdle;
    }
}

std::string how_it_ended(int status) {
    // This comes first because a timeout is also a death by signal and would otherwise get the
    // general wording.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return "rendering took longer than " + std::to_string(kSecondsPerInput) + " s";
    if (WIFSIGNALED(status))
        return std::string("the renderer stopped on it: ") + strsignal(WTERMSIG(status));
    return "the renderer ended on it with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

int available_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

void report_failure(const std::string& name, const std::string& why) {
    const std::string line =
        std::string(kProgram) + ": " + pc::quoted_name(name) + ": " + why + "\n";
    for (size_t done = 0; done < line.size();) {
        const ssize_t n = write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

size_t run_in_workers(const WorkerJobs& jobs, int workers) {
    const size_t count = jobs.count;
    if (count == 0) return 0;
    workers = static_cast<int>(std::min(count, static_cast<size_t>(std::max(workers, 1))));
    Board* board = map_board(workers);
    if (!board) {
        report_failure("workers", "cannot share memory with them");
        return count;
    }
    std::vector<pid_t> pids(static_cast<size_t>(workers), -1);
    const pid_t parent = getpid();
    auto start = [&](int slot) {
        const pid_t pid = fork();
        if (pid == 0) {
            // A worker ends with the batch: whatever way the parent goes, even SIGKILL, the
            // worker is sent SIGTERM, which removes its temporary file as it ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(kStatusOrphaned);
            worker(board, slot, jobs);
        }
        pids[static_cast<size_t>(slot)] = pid;
        return pid > 0;
    };
    int running = 0;
    for (int w = 0; w < workers; ++w) running += start(w);
    if (running == 0) {
        report_failure("workers", "cannot start any");
        return count;
    }
    while (running > 0) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) break;
        const auto at = std::find(pids.begin(), pids.end(), pid);
        if (at == pids.end()) continue;
        const int slot = static_cast<int>(at - pids.begin());
        *at = -1;
        --running;
        const int64_t on = board->current[slot].exchange(kIdle);
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (on != kIdle) jobs.abandon(static_cast<size_t>(on));
        if (on != kIdle || !clean) {
            report_failure(on != kIdle ? jobs.name(static_cast<size_t>(on)) : "a worker",
                           how_it_ended(status));
            ++board->failed;
            if (board->next.load() < count) running += start(slot);
        }
    }
    const size_t failed = board->failed.load();
    // Inputs no worker took, when workers could not be started again.
    const size_t untaken = count - std::min(count, board->next.load());
    munmap(board, board_bytes(workers));
    return failed + untaken;
}

}  // namespace artpack_render
