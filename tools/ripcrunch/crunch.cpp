#include "crunch.h"

#include <cstdio>

namespace ripcrunch {

namespace {

enum : uint8_t {
    kFirstBackground = 16,
    kNewLine = 24,
    kBlankRun = 25,
    kCharRun = 26,
    kBlink = 27,
    kFirstChar = 32,
};
constexpr uint8_t kBlinkBit = 0x80;
constexpr uint8_t kForeground = 0x0F;
constexpr uint8_t kBackground = 0x70;
constexpr int kMaxRun = 256;         // a run's count byte holds n - 1
constexpr int kShortestCharRun = 4;  // shorter runs of a printable character stay literal
constexpr uint8_t kBlank = ' ';

// The codes that turn attribute `from` into `to`.
void ChangeAttribute(std::vector<uint8_t>& out, uint8_t from, uint8_t to) {
    if ((from ^ to) & kBlinkBit) out.push_back(kBlink);
    if ((from ^ to) & kForeground) out.push_back(to & kForeground);
    if ((from ^ to) & kBackground) out.push_back(kFirstBackground + ((to & kBackground) >> 4));
}

}  // namespace

std::vector<uint8_t> crunch(const uint8_t* image, int first_row, int last_row) {
    std::vector<uint8_t> out;
    uint8_t attribute = 0;
    for (int row = first_row; row <= last_row; ++row) {
        if (row > first_row) out.push_back(kNewLine);
        const uint8_t* cells = image + (row - 1) * kColumns * 2;
        int column = 0;
        while (column < kColumns) {
            uint8_t c = cells[column * 2];
            uint8_t a = cells[column * 2 + 1];
            int run = 1;
            while (column + run < kColumns && run < kMaxRun && cells[(column + run) * 2] == c &&
                   cells[(column + run) * 2 + 1] == a) {
                ++run;
            }
            ChangeAttribute(out, attribute, a);
            attribute = a;
            if (c == kBlank && run >= 2) {
                out.push_back(kBlankRun);
                out.push_back(static_cast<uint8_t>(run - 1));
            } else if (c < kFirstChar || run >= kShortestCharRun) {
                out.push_back(kCharRun);
                out.push_back(static_cast<uint8_t>(run - 1));
                out.push_back(c);
            } else {
                out.insert(out.end(), run, c);
            }
            column += run;
        }
    }
    return out;
}

std::string cpp_source(const std::vector<uint8_t>& data, std::string_view symbol,
                       std::string_view name_space, std::string_view origin) {
    std::string s = "// Made at build time from " + std::string(origin) + "; do not edit.\n";
    s += "#include <cstdint>\n\n";
    if (!name_space.empty()) s += "namespace " + std::string(name_space) + " {\n\n";
    s += "extern const uint8_t " + std::string(symbol) + "[];\n";
    s += "extern const unsigned " + std::string(symbol) + "Length;\n";
    s +=
        "const unsigned " + std::string(symbol) + "Length = " + std::to_string(data.size()) + ";\n";
    s += "const uint8_t " + std::string(symbol) + "[] = {";
    for (size_t i = 0; i < data.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X,", data[i]);
        s += (i % 16 == 0) ? "\n    " : " ";
        s += hex;
    }
    s += "\n};\n";
    if (!name_space.empty()) s += "\n}  // namespace " + std::string(name_space) + "\n";
    return s;
}

}  // namespace ripcrunch
