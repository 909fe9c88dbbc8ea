// The terminal's key decoder: the input is what a terminal sends. Its first byte picks
// the terminal family; the rest is fed in pieces, a byte below 4 cutting it and letting
// a time pass (none, a little, past the sequence timeout), as reads from a terminal come.
#include "platform/frontend/terminal/key_decoder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace term = pc::term;

namespace {

constexpr term::TermFamily kFamilies[] = {term::TermFamily::Xterm, term::TermFamily::Rxvt,
                                          term::TermFamily::Linux};
constexpr int64_t kGaps[] = {0, 1'000'000, term::KeyDecoder::kSequenceTimeoutNs + 1};
constexpr uint8_t kCutBelow = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    term::KeyDecoder decoder(kFamilies[data[0] % 3]);
    int64_t now = 0;
    size_t start = 1;
    for (size_t i = 1; i <= size; ++i) {
        if (i < size && data[i] >= kCutBelow) continue;
        decoder.feed(std::string_view(reinterpret_cast<const char*>(data + start), i - start), now);
        decoder.take(now);
        if (i < size) now += kGaps[data[i] % 3];
        start = i + 1;
    }
    const int64_t deadline = decoder.deadline();
    if (deadline >= 0) {
        decoder.take(deadline);
        if (decoder.deadline() >= 0) __builtin_trap();  // timed-out bytes must be given up
    }
    return 0;
}
