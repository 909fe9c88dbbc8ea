/*
 * Gives each input a job with its picture's path. Whether OUT is a folder is settled once for the
 * whole list; after that a clash marks only its own job's error and the others go on, while an
 * unusable folder fails the whole plan.
 */
#include "tools/artpack-render/outputs.h"

#include <filesystem>
#include <map>

#include "platform/machine/quoted_name.h"

namespace artpack_render {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPictureExtension = ".png";

// The input's extension stays, so x.ans and x.bin become x.ans.png and x.bin.png and do not clash.
std::string png_name(const std::string& input) {
    return fs::path(input).filename().string() + kPictureExtension;
}

}  // namespace

bool plan_outputs(const std::vector<std::string>& inputs, const std::string& out,
                  std::vector<Job>* jobs, std::string* error) {
    std::error_code fs_error;
    const bool into_folder =
        !out.empty() && (inputs.size() > 1 || out.back() == '/' || fs::is_directory(out, fs_error));
    if (into_folder) {
        fs::create_directories(out, fs_error);
        if (!fs::is_directory(out, fs_error)) {
            *error = "cannot make the folder " + pc::quoted_name(out);
            return false;
        }
    }
    // Two inputs of the same name would write one picture over the other: the later one
    // is refused instead.
    std::map<fs::path, std::string> taken;
    for (const std::string& input : inputs) {
        Job job{input, "", ""};
        if (into_folder) {
            job.output = (fs::path(out) / png_name(input)).string();
        } else if (!out.empty()) {
            job.output = out;
        } else {
            job.output = input + kPictureExtension;
        }
        const fs::path key = fs::absolute(job.output, fs_error).lexically_normal();
        // An emplace on a taken key keeps the first owner: a/x.ans and b/x.ans into "o" both give
        // o/x.ans.png, and the second job's error names a/x.ans.
        const auto [at, fresh] = taken.emplace(key, input);
        if (!fresh)
            job.error = "its picture " + pc::quoted_name(job.output) + " is also that of " +
                        pc::quoted_name(at->second);
        // An output that does not exist yet compares as false, its error code ignored.
        if (fs::equivalent(input, job.output, fs_error))
            job.error = "its picture would be written over the file itself";
        jobs->push_back(std::move(job));
    }
    return true;
}

}  // namespace artpack_render
