#include "platform/machine/quoted_name.h"

#include <cstdint>

namespace pc {
namespace {

constexpr unsigned char kDelete = 0x7F;
constexpr uint32_t kLastC1 = 0x9F;
constexpr uint32_t kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;
constexpr uint32_t kLastCodePoint = 0x10FFFF;

// The length of the UTF-8 sequence at `at` when it is a well-formed one of a character
// that is no control; 0 otherwise.
size_t printable_length(std::string_view s, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) return lead >= ' ' && lead != kDelete ? 1 : 0;
    size_t length = 0;
    uint32_t code = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (s.size() - at < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    if (code < least || code > kLastCodePoint || code <= kLastC1 ||
        (code >= kFirstSurrogate && code <= kLastSurrogate))
        return 0;
    return length;
}

void append_escape(std::string& out, unsigned char c) {
    static constexpr std::string_view kNamed = "\a\b\t\n\v\f\r";
    static constexpr std::string_view kLetters = "abtnvfr";
    static constexpr char kHex[] = "0123456789abcdef";
    out += '\\';
    const size_t named = c == 0 ? std::string_view::npos : kNamed.find(static_cast<char>(c));
    if (named != std::string_view::npos) {
        out += kLetters[named];
        return;
    }
    out += 'x';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

// The text with every byte that is not part of a printable character escaped; with
// `quoting`, quotes and backslashes too.
std::string escape(std::string_view text, bool quoting) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t length = printable_length(text, at);
        if (length == 0) {
            append_escape(out, static_cast<unsigned char>(text[at++]));
            continue;
        }
        if (quoting && length == 1 && (text[at] == '"' || text[at] == '\\')) out += '\\';
        out.append(text, at, length);
        at += length;
    }
    return out;
}

}  // namespace

std::string quoted_name(std::string_view name) {
    for (size_t at = 0, length; at < name.size(); at += length) {
        length = printable_length(name, at);
        if (length == 0) return "\"" + escape(name, true) + "\"";
    }
    return std::string(name);
}

std::string escaped_text(std::string_view text) {
    return escape(text, false);
}

}  // namespace pc
