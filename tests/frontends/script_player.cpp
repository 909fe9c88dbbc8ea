/*
 * Walks a script's steps, sends their keys through the frontend's send callback and holds the
 * screens that follow against the headless run's. play counts the keys sent so far, and shows uses
 * that count as the index into reference.after, where entry 0 is the screen before any key. The
 * first screen that does not come ends the walk.
 */
#include "tests/frontends/script_player.h"

#include <gtest/gtest.h>

#include <thread>

namespace frontend_test {
namespace {

constexpr auto kKeyGap = std::chrono::milliseconds(333);

std::string key_names(const std::vector<Key>& keys) {
    std::string names;
    for (const Key& k : keys) names += (names.empty() ? "" : ", ") + k.script;
    return names;
}

// Waits for the screen after key `n`, unless the program ended at that key.
bool shows(const Reference& reference, size_t n, const std::vector<Key>& sent,
           const Frontend& frontend) {
    // Only the last entry may be empty without a failure: with 5 entries, an empty entry 4 passes
    // and an empty entry 2 fails.
    if (n + 1 == reference.after.size() && !reference.after[n]) return true;
    if (!reference.after[n]) {
        ADD_FAILURE() << "the headless run has no screen after key " << n;
        return false;
    }
    const std::string difference = frontend.wait_for(*reference.after[n], n);
    if (difference.empty()) return true;
    ADD_FAILURE() << "after key " << n << " (" << key_names(sent) << ") the screen is not "
                  << "the headless run's: " << difference;
    return false;
}

}  // namespace

bool play(const ProgramScript& script, const Reference& reference, Pace pace,
          const Frontend& frontend) {
    if (!shows(reference, 0, {}, frontend)) return false;
    size_t n = 0;
    for (const std::vector<Key>& step : script.steps) {
        if (pace == Pace::Bursts) {
            frontend.send(step);
            // A burst of 3 keys sent at n = 2 is checked against entry 5 alone.
            n += step.size();
            if (!shows(reference, n, step, frontend)) return false;
            continue;
        }
        for (const Key& k : step) {
            // Taken before the send, so the wait for the screen counts towards the gap: a screen
            // that comes after 100 ms leaves 233 ms to sleep, one after 400 ms none.
            const auto next = std::chrono::steady_clock::now() + kKeyGap;
            frontend.send({k});
            if (!shows(reference, ++n, {k}, frontend)) return false;
            std::this_thread::sleep_until(next);
        }
    }
    return true;
}

std::vector<Run> every_run() {
    std::vector<Run> runs;
    for (const char* program : {"artview", "ripview", "appform", "songintro"})
        for (Pace pace : {Pace::Apart, Pace::Bursts}) runs.push_back({program, pace});
    return runs;
}

std::string run_name(const Run& run) {
    return run.program + (run.pace == Pace::Apart ? "_apart" : "_bursts");
}

void PrintTo(const Run& run, std::ostream* out) {
    *out << run_name(run);
}

}  // namespace frontend_test
