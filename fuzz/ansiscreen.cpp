// The ANSI screen converter: the input is an art file, rendered clipped and scrolled.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ansiscreen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view art(reinterpret_cast<const char*>(data), size);
    ansiscreen::render(art, ansiscreen::Bottom::Clip);
    ansiscreen::render(art, ansiscreen::Bottom::Scroll);
    return 0;
}
