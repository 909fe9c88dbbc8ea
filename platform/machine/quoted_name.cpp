#include "platform/machine/quoted_name.h"

#include <cstdint>

#include "platform/machine/utf8.h"

namespace pc {
namespace {

constexpr int64_t kDelete = 0x7F;
constexpr int64_t kFirstC1 = 0x80, kLastC1 = 0x9F;

// The length of the UTF-8 sequence at `at` when it is a well-formed one of a character
// that is no control; 0 otherwise.
size_t printable_length(std::string_view s, size_t at) {
    size_t next = at;
    const int64_t code = decode_utf8(s, next);  // -1 when malformed
    if (code < ' ' || code == kDelete || (code >= kFirstC1 && code <= kLastC1)) return 0;
    return next - at;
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
