// The headless key script: the input is an ARTPACK_KEYS file. Checked: a script read
// whole can be played on the virtual clock without its nanosecond count overflowing.
#include "platform/frontend/headless/key_script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<pc::ScriptStep> steps;
    pc::ScriptError error;
    if (pc::parse_key_script(text, &steps, &error)) {
        constexpr int64_t kNsPerMs = 1'000'000;
        int64_t ns = 0, total_ns = 0;
        for (const pc::ScriptStep& step : steps) {
            if (step.kind != pc::ScriptStep::Kind::Wait) continue;
            if (step.wait_ms < 0 || __builtin_mul_overflow(step.wait_ms, kNsPerMs, &ns) ||
                __builtin_add_overflow(ns, total_ns, &total_ns))
                __builtin_trap();
        }
    } else if (error.message.empty() || error.line < 1) {
        __builtin_trap();
    }
    return 0;
}
