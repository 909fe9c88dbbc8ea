// What a record's flags and font name ask of the screen.
#include <cstring>

#include "artview/sauce.h"
#include "platform/video.h"

namespace artview {

namespace {

constexpr SAUCEFONT_T kVgaFont = {16, pc::kVgaScanLines, 1};

// The fonts of the PC's own adapters, by the names editors write. A name may carry the
// code page, which for these is the PC's own.
struct FONTNAME_T {
    const char* name;
    SAUCEFONT_T font;
};
constexpr FONTNAME_T kFonts[] = {
    {"IBM VGA", kVgaFont},
    {"IBM VGA50", {8, pc::kVgaScanLines, 1}},
    {"IBM EGA", {14, pc::kEgaScanLines, 1}},
    {"IBM EGA43", {8, pc::kEgaScanLines, 1}},
};
constexpr char kOwnCodePage[] = " 437";
constexpr size_t kOwnCodePageLength = sizeof kOwnCodePage - 1;

bool HasSettings(const SAUCEREC& rec) {
    return rec.DataType == kDataCharacter || rec.DataType == kDataBinaryText;
}

}  // namespace

void SAUCE_Settings(SAUCEINFO_T* info) {
    info->ice = SAUCE_Ice(info->rec, info->comments > 0);
    info->letterSpacing = SAUCE_LetterSpacing(info->rec);
    info->legacyAspect = SAUCE_LegacyAspect(info->rec);
    info->font = SAUCE_Font(info->rec);
}

int SAUCE_Ice(const SAUCEREC& rec, int commentBlock) {
    if (!HasSettings(rec)) return 0;
    if (rec.TFlags & kIceColours) return 1;
    // The old layout kept the flags at byte 104, where the comment count is now.
    return (rec.Comments & kIceColours) && !commentBlock && rec.TFlags == 0;
}

int SAUCE_LetterSpacing(const SAUCEREC& rec) {
    return HasSettings(rec) && (rec.TFlags & kLetterSpacingBits) == kLetterSpacing8 ? 8 : 9;
}

int SAUCE_LegacyAspect(const SAUCEREC& rec) {
    return HasSettings(rec) && (rec.TFlags & kAspectBits) == kAspectLegacy;
}

SAUCEFONT_T SAUCE_Font(const SAUCEREC& rec) {
    if (!HasSettings(rec)) return kVgaFont;
    // The name as far as its zero padding, without blanks after it.
    size_t length = 0;
    while (length < sizeof rec.TInfoS && rec.TInfoS[length] != '\0') ++length;
    while (length > 0 && rec.TInfoS[length - 1] == ' ') --length;
    if (length == 0) return kVgaFont;
    if (length > kOwnCodePageLength && std::memcmp(rec.TInfoS + length - kOwnCodePageLength,
                                                   kOwnCodePage, kOwnCodePageLength) == 0)
        length -= kOwnCodePageLength;
    for (const FONTNAME_T& f : kFonts)
        if (std::strlen(f.name) == length && std::memcmp(f.name, rec.TInfoS, length) == 0)
            return f.font;
    SAUCEFONT_T fallback = kVgaFont;
    fallback.known = 0;
    return fallback;
}

}  // namespace artview
