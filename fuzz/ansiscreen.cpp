// The ANSI screen converter: the input is an art file, rendered on an 80x25 screen.
#include "ansiscreen.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ansiscreen::render(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
