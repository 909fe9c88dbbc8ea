#include "ansiscreen.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace ansiscreen {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr uint8_t kTab = 9;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
constexpr int kTabWidth = 8;
constexpr int kMaxParams = 16;
constexpr int kMaxParamValue = 9999;

constexpr uint8_t kBrightBit = 0x08;
constexpr uint8_t kBlinkBit = 0x80;

// ANSI colour order (black red green yellow blue magenta cyan white) to PC colours.
constexpr uint8_t kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Pen {
    uint8_t fg = 7, bg = 0;
    bool bold = false, blink = false, reverse = false;

    uint8_t attr() const {
        uint8_t f = fg, b = bg;
        if (reverse) std::swap(f, b);
        uint8_t a = static_cast<uint8_t>(f | (b << 4));
        if (bold) a |= kBrightBit;
        if (blink) a |= kBlinkBit;
        return a;
    }
};

// The parameters of one sequence, at most kMaxParams of them: -1 for one without digits.
struct Params {
    std::array<int, kMaxParams> values{};
    size_t count = 0;

    void push(int value) {
        if (count < kMaxParams) values[count++] = value;
    }
    bool empty() const { return count == 0; }
    const int* begin() const { return values.data(); }
    const int* end() const { return values.data() + count; }
};

class Renderer {
public:
    explicit Renderer(Bottom bottom) : bottom_(bottom) {
        for (int i = 0; i < kImageBytes; i += 2) {
            image_[i] = kBlankChar;
            image_[i + 1] = kStartAttr;
        }
    }

    void run(std::string_view art) {
        for (size_t i = 0; i < art.size();) {
            const uint8_t c = static_cast<uint8_t>(art[i++]);
            switch (c) {
            case kEndOfFile: return;
            case kEsc:
                if (i < art.size() && art[i] == '[')
                    i = sequence(art, i + 1);
                else
                    glyph(c);
                break;
            case kLineFeed: line_feed(); break;
            case kCarriageReturn: x_ = 0; break;
            case kTab: x_ = std::min(kColumns - 1, (x_ / kTabWidth + 1) * kTabWidth); break;
            default: glyph(c); break;
            }
        }
    }

    // The image with its top row first.
    Image image() const {
        Image out;
        const auto top = image_.begin() + top_ * kColumns * 2;
        std::copy(image_.begin(), top, std::copy(top, image_.end(), out.begin()));
        return out;
    }

private:
    void put(int x, int y, uint8_t c, uint8_t attr) {
        if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return;
        const int cell = ((y + top_) % kRows * kColumns + x) * 2;
        image_[cell] = c;
        image_[cell + 1] = attr;
    }

    void blank(int x, int y) { put(x, y, kBlankChar, attr_); }

    void glyph(uint8_t c) {
        put(x_, y_, c, attr_);
        if (++x_ == kColumns) {
            x_ = 0;
            line_feed();
        }
    }

    void line_feed() {
        x_ = 0;
        if (y_ < kRows - 1) {
            ++y_;
        } else if (bottom_ == Bottom::Scroll) {
            // The rows are a ring: the top row becomes the new bottom one, blank.
            top_ = (top_ + 1) % kRows;
            for (int x = 0; x < kColumns; ++x) put(x, kRows - 1, kBlankChar, kStartAttr);
        } else {
            y_ = kRows;  // below the image: what follows is dropped until a move brings it back
        }
    }

    // Reads the parameters and final byte after ESC [ from `i`; returns the index after it.
    size_t sequence(std::string_view art, size_t i) {
        Params params;
        bool private_form = false;
        int value = -1;  // -1: the parameter has no digits yet
        while (i < art.size()) {
            uint8_t c = static_cast<uint8_t>(art[i]);
            if (c >= '0' && c <= '9') {
                value = std::min(kMaxParamValue, std::max(value, 0) * 10 + (c - '0'));
            } else if (c == ';') {
                params.push(value);
                value = -1;
            } else if (c == '?' || c == '=' || c == '>' || c == '<') {
                private_form = true;
            } else {
                break;
            }
            ++i;
        }
        if (i >= art.size()) return i;
        if (value >= 0 || !params.empty()) params.push(value);
        uint8_t final_byte = static_cast<uint8_t>(art[i++]);
        if (!private_form) apply(final_byte, params);
        return i;
    }

    static int param(const Params& params, size_t index, int fallback) {
        if (index >= params.count || params.values[index] < 0) return fallback;
        return params.values[index];
    }

    void apply(uint8_t final_byte, const Params& params) {
        int n = std::max(1, param(params, 0, 1));
        switch (final_byte) {
        case 'A': y_ = std::max(0, std::min(y_, kRows - 1) - n); break;
        case 'B': y_ = std::min(kRows - 1, y_ + n); break;
        case 'C': x_ = std::min(kColumns - 1, x_ + n); break;
        case 'D': x_ = std::max(0, x_ - n); break;
        case 'H':
        case 'f':
            y_ = std::clamp(param(params, 0, 1), 1, kRows) - 1;
            x_ = std::clamp(param(params, 1, 1), 1, kColumns) - 1;
            break;
        case 'J': erase_screen(param(params, 0, 0)); break;
        case 'K': erase_line(param(params, 0, 0)); break;
        case 's': saved_x_ = x_, saved_y_ = y_; break;
        case 'u': x_ = saved_x_, y_ = saved_y_; break;
        case 'm': rendition(params); break;
        default: break;  // other sequences have no effect on a still screen
        }
    }

    void erase_line(int how) {
        int from = how == 0 ? x_ : 0;
        int to = how == 1 ? x_ : kColumns - 1;
        for (int x = from; x <= to; ++x) blank(x, y_);
    }

    void erase_screen(int how) {
        if (how == 2) {
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < kColumns; ++x) blank(x, y);
            x_ = y_ = 0;
            return;
        }
        int here = std::min(y_, kRows) * kColumns + x_;
        int from = how == 0 ? here : 0;
        int to = how == 1 ? here : kColumns * kRows - 1;
        for (int cell = from; cell <= to; ++cell) blank(cell % kColumns, cell / kColumns);
    }

    void rendition(const Params& params) {
        set_pen(params);
        attr_ = pen_.attr();
    }

    void set_pen(const Params& params) {
        if (params.empty()) {
            pen_ = Pen{};
            return;
        }
        for (int p : params) {
            if (p <= 0) pen_ = Pen{};
            else if (p == 1) pen_.bold = true;
            else if (p == 5) pen_.blink = true;
            else if (p == 7) pen_.reverse = true;
            else if (p == 22) pen_.bold = false;
            else if (p == 25) pen_.blink = false;
            else if (p == 27) pen_.reverse = false;
            else if (p >= 30 && p <= 37) pen_.fg = kPcColour[p - 30];
            else if (p >= 40 && p <= 47) pen_.bg = kPcColour[p - 40];
            else if (p >= 90 && p <= 97) pen_.fg = kPcColour[p - 90], pen_.bold = true;
            else if (p >= 100 && p <= 107) pen_.bg = kPcColour[p - 100], pen_.blink = true;
        }
    }

    Bottom bottom_;
    Image image_{};  // row y of the screen is row (y + top_) % kRows here
    int top_ = 0;
    Pen pen_;
    uint8_t attr_ = kStartAttr;  // the pen's attribute
    int x_ = 0, y_ = 0;
    int saved_x_ = 0, saved_y_ = 0;
};

}  // namespace

Image render(std::string_view art, Bottom bottom) {
    Renderer renderer(bottom);
    renderer.run(art);
    return renderer.image();
}

std::string cpp_source(const Image& image, std::string_view symbol, std::string_view name_space,
                       std::string_view origin) {
    constexpr int kBytesPerLine = 16;
    std::string out = "// Generated from " + std::string(origin) + "; do not edit.\n";
    out += "#include <cstdint>\n\n";
    if (!name_space.empty()) out += "namespace " + std::string(name_space) + " {\n\n";
    out += "extern const uint8_t " + std::string(symbol) + "[" + std::to_string(kImageBytes) + "];\n";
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
