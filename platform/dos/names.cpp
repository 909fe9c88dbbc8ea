// DOS file names: 8.3 form, upper-casing, aliases, wildcards.
#include "platform/dos/names.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

#include "platform/machine/cp437.h"

namespace pc::dos_names {

namespace {

constexpr unsigned char kFirstHigh = 0x80;
constexpr unsigned char kDelete = 0x7F;
constexpr char kAliasMark = '~';

// How DOS upper-cases the upper half of code page 437 for file names: the accented
// letters that have a capital in the code page become it, the others lose the accent.
constexpr std::array<unsigned char, 128> kUpperHigh = {
    0x80, 0x9A, 'E',  'A',  0x8E, 'A',  0x8F, 0x80, 'E',  'E',  'E',  'I',  'I',  'I',  0x8E, 0x8F,
    0x90, 0x92, 0x92, 'O',  0x99, 'O',  'U',  'U',  'Y',  0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,
    'A',  'I',  'O',  'U',  0xA5, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF,
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

// Printable ASCII characters DOS refuses in a file name (besides blank and dot).
constexpr std::string_view kRefused = "\"*+,/:;<=>?[\\]|";

// The valid characters of `part`, upper-cased, at most `limit` of them.
std::string valid_prefix(std::string_view part, size_t limit) {
    std::string out;
    for (unsigned char c : part) {
        if (out.size() == limit) break;
        if (valid_char(c)) out += static_cast<char>(dos_upper(c));
    }
    return out;
}

struct AliasParts {
    std::string prefix, extension;
};

// The pieces an alias is made of: leading dots dropped, the extension taken from the last
// dot on.
AliasParts alias_parts(std::string_view name) {
    size_t first = name.find_first_not_of('.');
    name = first == std::string_view::npos ? std::string_view() : name.substr(first);
    size_t dot = name.rfind('.');
    AliasParts parts;
    if (dot == std::string_view::npos) {
        parts.prefix = valid_prefix(name, kAliasPrefixChars);
    } else {
        parts.prefix = valid_prefix(name.substr(0, dot), kAliasPrefixChars);
        parts.extension = valid_prefix(name.substr(dot + 1), kExtensionChars);
    }
    return parts;
}

std::string make_alias(const AliasParts& parts, unsigned number) {
    std::string digits = std::to_string(number);
    size_t keep = kNameChars - 1 - std::min(digits.size(), kNameChars - 1);
    std::string alias = parts.prefix.substr(0, std::min(keep, parts.prefix.size()));
    alias += kAliasMark;
    alias += digits;
    if (!parts.extension.empty()) alias += '.' + parts.extension;
    return alias;
}

// An 8.3 name (or "." / "..") laid out as 11 blank-padded characters.
std::array<char, kPatternChars> layout(std::string_view name) {
    std::array<char, kPatternChars> out;
    out.fill(' ');
    if (name == "." || name == "..") {
        std::copy(name.begin(), name.end(), out.begin());
        return out;
    }
    size_t at = 0, end = kNameChars;
    for (char ch : name) {
        if (ch == '.' && end == kNameChars) {
            at = kNameChars;
            end = kPatternChars;
        } else if (ch == '*') {
            while (at < end) out[at++] = '?';
        } else if (at < end) {
            out[at++] = static_cast<char>(dos_upper(static_cast<unsigned char>(ch)));
        }
    }
    return out;
}

}  // namespace

unsigned char dos_upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= kFirstHigh) return kUpperHigh[c - kFirstHigh];
    return c;
}

std::string dos_upper(std::string_view name) {
    std::string out(name);
    for (char& ch : out) ch = static_cast<char>(dos_upper(static_cast<unsigned char>(ch)));
    return out;
}

bool valid_char(unsigned char c) {
    if (c >= kFirstHigh) return true;
    if (c <= ' ' || c == '.' || c == kDelete) return false;
    return kRefused.find(static_cast<char>(c)) == std::string_view::npos;
}

bool fits_83(std::string_view name) {
    size_t dot = name.find('.');
    std::string_view stem = name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (stem.empty() || stem.size() > kNameChars) return false;
    if (dot != std::string_view::npos && (ext.empty() || ext.size() > kExtensionChars))
        return false;
    auto all_valid = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(),
                           [](char ch) { return valid_char(static_cast<unsigned char>(ch)); });
    };
    return all_valid(stem) && all_valid(ext);
}

std::vector<std::string> assign_dos_names(const std::vector<std::string>& host_names) {
    const size_t count = host_names.size();
    std::vector<std::string> names(count);
    std::vector<std::string> cp437(count);
    std::vector<bool> fits(count);
    for (size_t i = 0; i < count; ++i) {
        cp437[i] = utf8_to_cp437(host_names[i]);
        // A name that does not come back unchanged from code page 437 cannot be given to
        // the programs as it is.
        fits[i] = fits_83(cp437[i]) && cp437_to_utf8(cp437[i]) == host_names[i];
        if (fits[i]) names[i] = dos_upper(cp437[i]);
    }

    // Names that fold to the same 8.3 name: the one already in upper case keeps it (else
    // the first in byte order), the others get aliases.
    auto ranks_before = [&](size_t a, size_t b) {
        bool a_upper = cp437[a] == names[a], b_upper = cp437[b] == names[b];
        if (a_upper != b_upper) return a_upper;
        return host_names[a] < host_names[b];
    };
    std::map<std::string, size_t> holder;
    for (size_t i = 0; i < count; ++i) {
        if (!fits[i]) continue;
        auto [it, fresh] = holder.try_emplace(names[i], i);
        if (fresh) continue;
        size_t loser = i;
        if (ranks_before(i, it->second)) std::swap(loser, it->second);
        fits[loser] = false;
    }
    std::set<std::string> taken;
    for (const auto& [name, index] : holder) taken.insert(name);

    // The rest, numbered in byte order of their host names, skipping any alias that is
    // already a name in the folder.
    std::vector<size_t> long_names;
    for (size_t i = 0; i < count; ++i)
        if (!fits[i]) long_names.push_back(i);
    std::sort(long_names.begin(), long_names.end(),
              [&](size_t a, size_t b) { return host_names[a] < host_names[b]; });
    std::map<std::pair<std::string, std::string>, unsigned> next_number;
    for (size_t i : long_names) {
        AliasParts parts = alias_parts(cp437[i]);
        unsigned& number = next_number[{parts.prefix, parts.extension}];
        std::string alias;
        do {
            alias = make_alias(parts, ++number);
        } while (taken.count(alias));
        taken.insert(alias);
        names[i] = alias;
    }
    return names;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    auto want = layout(pattern);
    auto have = layout(name);
    for (size_t i = 0; i < kPatternChars; ++i)
        if (want[i] != '?' && want[i] != have[i]) return false;
    return true;
}

}  // namespace pc::dos_names
