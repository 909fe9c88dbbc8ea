// Screenshot files: the program's name and the first free number, in the current
// directory (pcdemo-001.png, pcdemo-002.png ...), so no earlier shot is overwritten.
#pragma once

#include <functional>
#include <string>

namespace pc {

// The first name `taken` says is free; empty when every number is used.
std::string screenshot_name(const std::string& program,
                            const std::function<bool(const std::string&)>& taken);

}  // namespace pc
