// The art formats the pack reads, behind one table: how a file's record or its name tells
// its kind, the name a user gives the kind, and the loader that makes a picture of it. ANSI
// art (drawn by the interpreter, or played), binary text and RIP keep viewers of their own;
// every other format is a loader in a file of its own, shown by the scroller and rendered
// by artpack-render alike.
#pragma once

#include <cstdint>

#include "artview/art_loaders.h"
#include "artview/art_picture.h"
#include "artview/sauce.h"

namespace artview {

enum : int {
    kKindNone = -1,  // not art the pack reads
    kKindAnsi = 0,
    kKindBinaryText,
    kKindXBin,
    kKindArtWorx,
    kKindIceDraw,
    kKindPcBoard,
    kKindTundra,
    kKindText,
    kKindRip,
};

constexpr uint8_t kDataXBin = 6;  // DataType of an XBin file
enum : uint8_t {
    kFileHtml = 6,
    kFileSource = 7,
    kFileTundra = 8,
};
constexpr int kAnyFileType = -1;

struct ARTFORMAT_T {
    int kind;
    const char* tag;   // the kind's short name: "xb"
    uint8_t dataType;  // the record's DataType for it ...
    int fileType;      // ... and FileType (kAnyFileType: any the table gives no other)
    ARTLOADER_T load;  // null: shown by a viewer of its own
};

extern const ARTFORMAT_T kArtFormats[];
extern const int kArtFormatCount;

// The entry of `kind`; null for kKindNone or an unknown one.
const ARTFORMAT_T* ART_Format(int kind);
// The kind a record says, kKindNone for a record of no art kind (DataType 0, graphics, ...).
int ART_KindOfRecord(const SAUCEREC& rec);
// The kind a file's name says by its extension, kKindNone for a name of no art kind.
int ART_KindOfName(const char* filename);
// The kind of a short name ("xb"), kKindNone for none.
int ART_KindOfTag(const char* tag);
// The kind of a file: from its record when it has one that tells, else from its name. A
// binary-text record on the name of a binary-text format with a header of its own (ADF,
// IDF) is that format, which the record has no type for.
int ART_Kind(const SAUCEINFO_T& sauce, const char* filename);
// The browser's file specifications: the names of every kind it lists, in the table's order.
const char* ART_FileSpecs();

// Reads the art of `filename` (its first sauce.artLength bytes) and makes the picture of
// `kind`, whose entry has a loader. Returns how it went (kLoadOk, ...); `why` tells the rest.
int ART_Load(const char* filename, const SAUCEINFO_T& sauce, int kind, ARTPICTURE_T* picture);

}  // namespace artview
