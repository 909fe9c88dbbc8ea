// The SAUCE record: the fixed 128-byte block of metadata at the very end of an art file
// (version "00"), laid out exactly as it lies in the file, with the comment block an editor
// may put in front of it, and its readers: GetSAUCE for the record alone, ReadSAUCE for
// what the record and the bytes around it tell a viewer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace artview {

constexpr int kSauceBytes = 128;
constexpr uint8_t kEndOfFileMark = 0x1A;  // written in front of the record

// The comment block in front of a record: "COMNT", then `Comments` lines of 64 characters
// (padded with blanks or zero bytes, not terminated).
constexpr int kCommentIdBytes = 5;
constexpr int kCommentLineBytes = 64;
constexpr int kMostComments = 255;

// DataType.
enum : uint8_t {
    kDataNone = 0,
    kDataCharacter = 1,
    kDataGraphics = 2,
    kDataVector = 3,
    kDataSound = 4,
    kDataBinaryText = 5,
};
// FileType of a Character file.
enum : uint8_t {
    kFileAscii = 0,
    kFileAnsi = 1,
    kFileAnsimation = 2,
    kFileRip = 3,
    kFilePcBoard = 4,
    kFileAvatar = 5,
};

// TFlags. Bit 0: the picture wants blinking off, attribute bit 7 giving a bright
// background. Bits 1-2: letter spacing, 8 or 9 dots a character (0: not said, 9). Bits 3-4:
// aspect ratio, legacy (drawn for the stretched dots of a 4:3 screen) or square.
constexpr uint8_t kIceColours = 0x01;
constexpr uint8_t kLetterSpacingBits = 0x06;
constexpr uint8_t kLetterSpacing8 = 0x02;
constexpr uint8_t kLetterSpacing9 = 0x04;
constexpr uint8_t kAspectBits = 0x18;
constexpr uint8_t kAspectLegacy = 0x08;
constexpr uint8_t kAspectSquare = 0x10;

constexpr int kFontNameBytes = 22;

// Text fields are padded with zero bytes; a full one has no terminator. Numbers are
// little-endian, as the host's own, so the record is read and written as it stands.
struct __attribute__((packed)) SAUCEREC {
    char ID[5];  // "SAUCE"
    char Version[2];
    char Title[35];
    char Author[20];
    char Group[20];
    char Date[8];      // YYYYMMDD
    int32_t FileSize;  // bytes in front of the end-of-file mark and the record
    uint8_t DataType;
    uint8_t FileType;  // Binary Text: the width in characters divided by 2
    uint16_t TInfo1;   // Character: width in columns
    uint16_t TInfo2;   // Character: number of lines
    uint16_t TInfo3;
    uint16_t TInfo4;
    uint8_t Comments;  // lines in the comment block in front of the record
    uint8_t TFlags;
    char TInfoS[kFontNameBytes];  // Character and Binary Text: the font's name, zero-padded
};
static_assert(sizeof(SAUCEREC) == kSauceBytes);
static_assert(offsetof(SAUCEREC, FileSize) == 90 && offsetof(SAUCEREC, DataType) == 94 &&
              offsetof(SAUCEREC, TInfo1) == 96 && offsetof(SAUCEREC, Comments) == 104 &&
              offsetof(SAUCEREC, TFlags) == 105 && offsetof(SAUCEREC, TInfoS) == 106);
static_assert(std::endian::native == std::endian::little);

// The text mode a record's font asks for: glyphs of `height` dots on a screen of
// `scanLines` (400 on a VGA, 350 on an EGA), so scanLines / height rows. `known` is 0 for a
// font this PC does not have, which is then drawn in the VGA's own 8x16.
struct SAUCEFONT_T {
    int height;
    int scanLines;
    int known;
};

// What a file's record says about its picture, with what the bytes in front of it tell.
struct SAUCEINFO_T {
    SAUCEREC rec;        // the record; zero bytes when the file has none
    int found;           // 1 when the file ends in a record
    int comments;        // lines of the comment block found in front of it (0: none)
    uint32_t artLength;  // the bytes of the file that are the art
    int ice;             // iCE colours: bright backgrounds instead of blinking
    int letterSpacing;   // 8 or 9 dots a character
    int legacyAspect;    // 1: shown with the tall dots of a 4:3 VGA screen
    SAUCEFONT_T font;
};

// 1 when the file's last 128 bytes start with "SAUCE" (the version is not checked), else
// 0. `sauceRec` receives the last 128 bytes whenever all 128 could be read, record or not;
// a file that cannot be opened, or is shorter than 128 bytes, leaves it untouched.
int GetSAUCE(const char* filename, SAUCEREC* sauceRec);

// Reads the file's record as GetSAUCE does (its result is GetSAUCE's) and fills `info`,
// also when there is none: then the whole file is the art, in the standard settings. The
// art is FileSize bytes when the record says so (more than 0) and they lie in front of the
// comment block and the record; else all of the file in front of them but the end-of-file
// mark.
int ReadSAUCE(const char* filename, SAUCEINFO_T* info);

// The lines of the comment block, up to `most` of them, into `lines` (64 characters each,
// as the file has them). Returns the number read.
int ReadSAUCEComments(const char* filename, const SAUCEINFO_T& info,
                      char (*lines)[kCommentLineBytes], int most);

// Fills the settings of `info` (ice, letterSpacing, legacyAspect, font) from its record and
// comment block: the standard ones for a zero record.
void SAUCE_Settings(SAUCEINFO_T* info);

// The settings a record gives, worked out from its fields alone. Only Character and Binary
// Text records have them; for any other the standard ones hold. `commentBlock`: the file
// has the comment block in front of the record. A record of the old layout, which kept the
// flags at byte 104 (odd there, no comment block, TFlags 0), still asks for iCE colours.
int SAUCE_Ice(const SAUCEREC& rec, int commentBlock);
int SAUCE_LetterSpacing(const SAUCEREC& rec);
int SAUCE_LegacyAspect(const SAUCEREC& rec);
SAUCEFONT_T SAUCE_Font(const SAUCEREC& rec);

}  // namespace artview
