// Signatures: "Extended Module: " at 0 (XM), "IMPM" at 0 (IT), "SCRM" at 44 (S3M), "MTM" at
// 0, "if" or "JN" at 0 (669), "MMD0" to "MMD3" at 0 (MED), and the MOD family's four
// characters at 1080, which also give its channel count.
#include "module_format.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace modmaker {

namespace {

constexpr size_t kModSignatureAt = 1080;
constexpr size_t kS3mSignatureAt = 44;
// XM and IT both store their flags as a little-endian 16-bit word, so the byte at this offset is
// the low one and holds the bit tested below.
constexpr size_t kXmFlagsAt = 74;
constexpr size_t kItFlagsAt = 0x2C;
constexpr uint8_t kXmLinear = 1 << 0;
constexpr uint8_t kItLinear = 1 << 3;

struct Signature {
    size_t at;
    std::string_view bytes;
    Family family;
    const char* name;
};

// The first matching row wins, so order matters. An S3M begins with its title, and a title
// starting with "if" would also match the 669 row; SCRM standing above it settles that case.
constexpr Signature kSignatures[] = {
    {0, "Extended Module: ", Family::kXm, "an XM module"},
    {0, "IMPM", Family::kIt, "an IT module"},
    {kS3mSignatureAt, "SCRM", Family::kS3m, "an S3M module"},
    {0, "MTM", Family::kOther, "an MTM module"},
    {0, "if", Family::kOther, "a 669 module"},
    {0, "JN", Family::kOther, "a 669 module"},
    {0, "MMD0", Family::kOther, "a MED module"},
    {0, "MMD1", Family::kOther, "a MED module"},
    {0, "MMD2", Family::kOther, "a MED module"},
    {0, "MMD3", Family::kOther, "a MED module"},
};

// The length test must come first, as it keeps the comparison inside the data: "SCRM" at 44 needs
// at least 48 bytes.
bool has(const std::vector<uint8_t>& bytes, size_t at, std::string_view text) {
    return bytes.size() >= at + text.size() &&
           std::equal(text.begin(), text.end(), bytes.begin() + long(at));
}

// The channel count the MOD signature names, or 0 when it is none.
int mod_channels(std::string_view tag) {
    // The cast is needed because isdigit is undefined for negative values, which a plain char
    // above 0x7F can be.
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    for (std::string_view four : {"M.K.", "M!K!", "M&K!", "FLT4", "4CHN", "N.T."})
        if (tag == four) return 4;
    for (std::string_view eight : {"FLT8", "CD81", "OKTA", "OCTA"})
        if (tag == eight) return 8;
    // Indexing the tag relies on its four characters, which mod_name guarantees. "6CHN" gives 6
    // here, and "16CH" gives 1 * 10 + 6 = 16 below. "0CHN" gives 0 and so counts as no signature.
    if (digit(tag[0]) && tag.substr(1) == "CHN") return tag[0] - '0';
    if (digit(tag[0]) && digit(tag[1]) && tag.substr(2) == "CH")
        return (tag[0] - '0') * 10 + (tag[1] - '0');
    if (tag.substr(0, 3) == "TDZ" && digit(tag[3])) return tag[3] - '0';
    return 0;
}

// An empty result means no MOD signature, and both callers rely on that. A file needs 1084 bytes
// to hold one.
std::string mod_name(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kModSignatureAt + 4) return {};
    std::string_view tag(reinterpret_cast<const char*>(&bytes[kModSignatureAt]), 4);
    int channels = mod_channels(tag);
    if (channels == 0) return {};
    // "an" before the numbers spoken with a vowel first: 8, 11, 18, 80 to 89.
    bool vowel = channels == 8 || channels == 11 || channels == 18 || channels / 10 == 8;
    return std::string(vowel ? "an " : "a ") + std::to_string(channels) + "-channel MOD (\"" +
           std::string(tag) + "\")";
}

// Takes the text by value to lower its case in place; `part` has to be lower case already, or it
// can never match.
bool contains(std::string text, std::string_view part) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text.find(part) != std::string::npos;
}

}  // namespace

std::string unread_module_name(const std::vector<uint8_t>& bytes) {
    for (const Signature& s : kSignatures)
        if (has(bytes, s.at, s.bytes)) return s.name;
    return mod_name(bytes);
}

// Tries the signature table, then the MOD tag, and only then libxmp's name for the file.
ModuleFormat identify_module(const std::vector<uint8_t>& bytes, const std::string& loaded_as) {
    ModuleFormat format;
    for (const Signature& s : kSignatures) {
        if (!has(bytes, s.at, s.bytes)) continue;
        format.family = s.family;
        format.name = s.name;
        break;
    }
    // An empty name doubles as the mark that no table row matched.
    if (format.name.empty()) {
        format.name = mod_name(bytes);
        // The 15-sample modules have no signature; libxmp knows them by their layout.
        if (!format.name.empty() || contains(loaded_as, "soundtracker") ||
            contains(loaded_as, "15 instrument")) {
            format.family = Family::kMod;
            if (format.name.empty()) format.name = "a 15-sample MOD";
        } else {
            // The family keeps its default, kOther.
            format.name = "a module libxmp reads as \"" + loaded_as + "\"";
        }
    }
    // The signature proves just the first 17 bytes, so the flag byte needs its own length check. A
    // file that ends before it keeps linear_slides false.
    if (format.family == Family::kXm && bytes.size() > kXmFlagsAt)
        format.linear_slides = bytes[kXmFlagsAt] & kXmLinear;
    if (format.family == Family::kIt && bytes.size() > kItFlagsAt)
        format.linear_slides = bytes[kItFlagsAt] & kItLinear;
    return format;
}

}  // namespace modmaker
