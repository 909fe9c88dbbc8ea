// The SAUCE record: the fixed 128-byte block of metadata at the very end of an art file
// (version "00"), laid out exactly as it lies in the file, and its reader.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace artview {

constexpr int kSauceBytes = 128;
constexpr uint8_t kEndOfFileMark = 0x1A;  // written in front of the record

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
// Flags bit 0: the picture wants blinking off, attribute bit 7 giving a bright background.
constexpr uint8_t kIceColours = 0x01;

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
    uint8_t Flags;
    char Filler[23];
};
static_assert(sizeof(SAUCEREC) == kSauceBytes);
static_assert(offsetof(SAUCEREC, FileSize) == 90 && offsetof(SAUCEREC, DataType) == 94 &&
              offsetof(SAUCEREC, TInfo1) == 96 && offsetof(SAUCEREC, Flags) == 104);
static_assert(std::endian::native == std::endian::little);

// 1 when the file's last 128 bytes start with "SAUCE" (the version is not checked), else
// 0. `sauceRec` receives the last 128 bytes whenever all 128 could be read, record or not;
// a file that cannot be opened, or is shorter than 128 bytes, leaves it untouched.
int GetSAUCE(const char* filename, SAUCEREC* sauceRec);

}  // namespace artview
