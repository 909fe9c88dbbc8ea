// What the corpus runs share: the files of a corpus folder, a scratch folder per file, how
// a run ended (shown, refused by the program with its message, or failed: a crash, a hang,
// a sanitizer report, an unexpected status) and the summary line of a kind.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace corpus_test {

// The hang guard of one program run: far above what any corpus file takes, also in a
// sanitizer build on a busy machine.
constexpr int kTimeLimitSeconds = 60;

enum class Verdict { kShown, kRefused, kFailed };

struct Outcome {
    Verdict verdict = Verdict::kFailed;
    std::string why;     // the refusal's message, or what went wrong
    double seconds = 0;  // wall time of the file's runs
};

// The corpus folder of a kind; empty when the corpus is not beside the checkout.
std::filesystem::path KindFolder(const std::string& kind);

// The files of a corpus folder, by name, without its MANIFEST.md.
std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& folder);

// The lower-case extension of a name, with its dot.
std::string Extension(const std::filesystem::path& file);

// What is wrong with a run that should have ended with `status`: a sanitizer report, a
// signal, the time limit, another status; empty when nothing is.
std::string Problem(const test_support::RunResult& run, int status);

// A fresh, empty folder for one file's run, removed again by the Scratch's end.
class Scratch {
   public:
    Scratch(const std::string& kind, size_t index);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return path_; }

   private:
    std::filesystem::path path_;
};

// Runs `show` on every file (several at once on a machine with more than one core), reports
// each failure as a test failure, and prints the kind's summary line:
//   corpus ans: 43 shown, 0 refused, 0 failed, slowest 0.1 s (WZ - Kali.ans)
// followed by one line per refused file with the program's reason.
void ShowAll(const std::string& kind, const std::vector<std::filesystem::path>& files,
             const std::function<Outcome(const std::filesystem::path&, size_t)>& show);

}  // namespace corpus_test
