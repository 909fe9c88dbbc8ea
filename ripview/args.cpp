#include "ripview/args.h"

namespace ripview {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int32_t kWeights[] = {1, 36, 1296, 46656, 1679616};
constexpr int kMaxDigits = sizeof(kWeights) / sizeof(kWeights[0]);

// The place of c in the digit alphabet, -1 when it is not there.
int DigitValue(char c) {
    size_t place = kDigits.find(c);
    return place == std::string_view::npos ? -1 : static_cast<int>(place);
}

}  // namespace

int32_t DecodeNumber(std::string_view text) {
    // A lone digit reads as if a "0" stood before it, which adds nothing to the value.
    int32_t total = 0;
    int k = 0;
    for (size_t i = text.size(); i > 0 && k < kMaxDigits; --i, ++k) {
        total += DigitValue(text[i - 1]) * kWeights[k];
    }
    return total;
}

uint16_t ArgAt(std::string_view s, int position, int width) {
    if (position < 1 || static_cast<size_t>(position) > s.size()) return 0;
    return static_cast<uint16_t>(DecodeNumber(s.substr(position - 1, width)));
}

}  // namespace ripview
