#include "platform/frontend/window/screenshot_name.h"

#include <cctype>
#include <cstdio>

namespace pc {
namespace {

constexpr int kMaxShots = 9999;

}  // namespace

std::string screenshot_name(const std::string& program,
                            const std::function<bool(const std::string&)>& taken) {
    std::string base;
    for (char c : program)
        base += std::isalnum(static_cast<unsigned char>(c))
                    ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                    : '_';
    if (base.empty()) base = "screen";
    for (int n = 1; n <= kMaxShots; ++n) {
        char number[12];  // room for any int, as the compiler cannot see n is at most 9999
        std::snprintf(number, sizeof number, "%03d", n);
        std::string name = base + "-" + number + ".png";
        if (!taken(name)) return name;
    }
    return {};
}

}  // namespace pc
