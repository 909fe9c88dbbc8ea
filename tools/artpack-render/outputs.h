// Where each input's picture goes. Without -o, beside the input as INPUT.png; with one
// input, OUT itself unless OUT names a folder (one that exists, or a name ending in "/");
// with several, OUT is a folder (made when missing) and each picture is OUT/NAME.png.
// A picture never goes over an input, nor over another input's picture.
#pragma once

#include <string>
#include <vector>

namespace artpack_render {

struct Job {
    std::string input, output;
    std::string error;  // a reason known before rendering: the job is not run
};

// One job an input, in the inputs' order. False with `error` when OUT cannot be used.
bool plan_outputs(const std::vector<std::string>& inputs, const std::string& out,
                  std::vector<Job>* jobs, std::string* error);

}  // namespace artpack_render
