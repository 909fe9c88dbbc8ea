#include "ansiscreen.h"

#include <cstdio>

#include "artview/ansi_render.h"

namespace ansiscreen {
namespace {

constexpr uint8_t kEndOfFile = 0x1A;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint16_t kEmptyCell = 0x0000;

// The art as a text-mode read gives it to the viewer.
std::string TextModeBytes(std::string_view art) {
    std::string text;
    text.reserve(art.size());
    for (char c : art) {
        if (static_cast<uint8_t>(c) == kEndOfFile) break;
        if (static_cast<uint8_t>(c) != kCarriageReturn) text.push_back(c);
    }
    return text;
}

}  // namespace

Image render(std::string_view art) {
    std::array<artview::WORD_U, kColumns * kRows> cells{};
    artview::ANSI_T ansi;
    artview::ANSI_Start(ansi, cells.data(), kColumns, kRows);
    const std::string text = TextModeBytes(art);
    artview::ANSI_Feed(ansi, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    artview::ANSI_Finish(ansi);

    Image image{};
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool empty = cells[i].word == kEmptyCell;
        image[i * 2] = empty ? kBlankChar : cells[i].byte.lower;
        image[i * 2 + 1] = empty ? kStartAttr : cells[i].byte.upper;
    }
    return image;
}

std::string cpp_source(const Image& image, std::string_view symbol, std::string_view name_space,
                       std::string_view origin) {
    constexpr int kBytesPerLine = 16;
    std::string out = "// Generated from " + std::string(origin) + "; do not edit.\n";
    out += "#include <cstdint>\n\n";
    if (!name_space.empty()) out += "namespace " + std::string(name_space) + " {\n\n";
    out +=
        "extern const uint8_t " + std::string(symbol) + "[" + std::to_string(kImageBytes) + "];\n";
    out += "const uint8_t " + std::string(symbol) + "[" + std::to_string(kImageBytes) + "] = {\n";
    char hex[8];
    for (int i = 0; i < kImageBytes; ++i) {
        if (i % kBytesPerLine == 0) out += "   ";
        std::snprintf(hex, sizeof hex, " 0x%02X,", image[i]);
        out += hex;
        if (i % kBytesPerLine == kBytesPerLine - 1) out += "\n";
    }
    out += "};\n";
    if (!name_space.empty()) out += "\n}  // namespace " + std::string(name_space) + "\n";
    return out;
}

}  // namespace ansiscreen
