// The headless key script: the input is an ARTPACK_KEYS file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/frontend/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<pc::ScriptStep> steps;
    pc::ScriptError error;
    if (pc::parse_key_script(text, &steps, &error)) {
        for (const pc::ScriptStep& step : steps)
            if (step.kind == pc::ScriptStep::Kind::Wait && step.wait_ms < 0) __builtin_trap();
    } else if (error.message.empty() || error.line < 1) {
        __builtin_trap();
    }
    return 0;
}
