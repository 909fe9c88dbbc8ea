/*
 * Runs a check over a folder of corpus files and reports the outcome of each, with helpers to list
 * the files, judge a finished program run and give each run a scratch directory. ShowAll shares
 * the files among a few threads, which store their outcomes by index, and the calling thread
 * counts and reports them after all have joined. A refused file is only listed in the summary,
 * while a failed one fails the test.
 */
#include "tests/corpus/corpus_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>

namespace fs = std::filesystem;

namespace corpus_test {

namespace {

// Stderr is quoted up to this many bytes, its end kept.
constexpr size_t kQuoted = 2000;

std::string Tail(const std::string& text) {
    return text.size() > kQuoted ? "..." + text.substr(text.size() - kQuoted) : text;
}

// The line of `text` around `at`.
std::string LineAt(const std::string& text, size_t at) {
    const size_t from = text.rfind('\n', at);
    const size_t to = text.find('\n', at);
    // With no newline before `at`, from is npos and the unsigned arithmetic wraps: to - from - 1
    // is then just to, the length from the start of the text.
    return text.substr(from == std::string::npos ? 0 : from + 1,
                       to == std::string::npos ? std::string::npos : to - from - 1);
}

}  // namespace

// An empty path stands for a missing folder, which lets the caller skip its test.
fs::path KindFolder(const std::string& kind) {
    const fs::path folder = fs::path(CORPUS_DIR) / kind;
    return fs::is_directory(folder) ? folder : fs::path{};
}

std::vector<fs::path> FilesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "MANIFEST.md")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps each file's index and the order of the report
    // the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Extension(const fs::path& file) {
    std::string ext = file.extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Returns an empty string for a good run. Sanitizer reports come first, as they count even when
// the exit status is the expected one and explain a signal or status that follows from them. A
// status of -1 is taken as a run past the time limit, so it is tested before the comparison.
std::string Problem(const test_support::RunResult& run, int status) {
    for (const char* report : {"ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer"}) {
        const size_t at = run.err.find(report);
        if (at != std::string::npos)
            return "sanitizer report: " + LineAt(run.err, at) + "\n" + Tail(run.err);
    }
    if (run.signal != 0)
        return "ended by signal " + std::to_string(run.signal) + " (" + strsignal(run.signal) +
               ")\n" + Tail(run.err);
    if (run.status == -1)
        return "no end within " + std::to_string(kTimeLimitSeconds) + " s\n" + Tail(run.err);
    if (run.status != status)
        return "exit status " + std::to_string(run.status) + " instead of " +
               std::to_string(status) + "\n" + Tail(run.err);
    return {};
}

// Process number, kind and index together keep parallel runs apart, as in corpus-4711-bin-3.
// Process numbers are reused, so a directory left under the same name is removed first.
Scratch::Scratch(const std::string& kind, size_t index)
    : path_(fs::temp_directory_path() /
            ("corpus-" + std::to_string(::getpid()) + "-" + kind + "-" + std::to_string(index))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

Scratch::~Scratch() {
    // The form with an error code does not throw on a file it cannot remove; an exception leaving
    // a destructor would end the process.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void ShowAll(const std::string& kind, const std::vector<fs::path>& files,
             const std::function<Outcome(const fs::path&, size_t)>& show) {
    // Full size from the start: each thread writes only its own elements and the vector never
    // moves, so no lock is needed.
    std::vector<Outcome> outcomes(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to one thread. `show` therefore runs on several
        // threads at once and must allow that.
        for (size_t i = next++; i < files.size(); i = next++) {
            const auto start = std::chrono::steady_clock::now();
            outcomes[i] = show(files[i], i);
            outcomes[i].seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    };
    // hardware_concurrency may return 0 when unknown, which the clamp turns into 1.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread works too: two files and four workers start one
    // extra thread.
    for (size_t w = 1; w < std::min(workers, files.size()); ++w) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    int shown = 0, refused = 0, failed = 0;
    size_t slowest = 0;
    std::string refusals;
    // Goes by index, so failures appear in file order whichever thread finished first.
    for (size_t i = 0; i < files.size(); ++i) {
        const Outcome& o = outcomes[i];
        const std::string name = files[i].filename().string();
        if (o.seconds > outcomes[slowest].seconds) slowest = i;
        switch (o.verdict) {
            case Verdict::kShown:
                ++shown;
                break;
            case Verdict::kRefused:
                ++refused;
                refusals += "  refused " + name + ": " + o.why + "\n";
                break;
            case Verdict::kFailed:
                ++failed;
                ADD_FAILURE() << kind << "/" << name << ": " << o.why;
                break;
        }
    }
    char line[256];
    std::snprintf(line, sizeof line, "corpus %s: %d shown, %d refused, %d failed", kind.c_str(),
                  shown, refused, failed);
    std::string summary = line;
    // An empty list has no outcomes[0] to name as the slowest.
    if (!files.empty()) {
        std::snprintf(line, sizeof line, ", slowest %.1f s (%s)", outcomes[slowest].seconds,
                      files[slowest].filename().c_str());
        summary += line;
    }
    std::cout << summary << "\n" << refusals << std::flush;
}

}  // namespace corpus_test
