/*
 * Settles which kind of art a file is and turns kinds that have a loader into a picture. Two
 * constant tables drive it: one maps name extensions to kinds, the other ties each kind to its
 * tag, record types and loader. ART_Kind weighs the record against the name, and its result is the
 * kind ART_Load expects. ART_Load then reads the art into memory and hands it to that kind's
 * loader. A kind has to stand in both tables to be found by name and then loaded.
 */
#include "artview/art_formats.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "artview/viewers.h"
#include "platform/dos.h"

namespace artview {

namespace {

struct KINDNAMES_T {
    int kind;
    const char* extensions;  // upper case, each with its dot, separated by blanks
    // A kind with 0 here is still recognised by ART_KindOfName; only ART_FileSpecs skips it.
    int listed;              // the browser lists files of these names
};

// The kinds' names, in the order the browser lists them: ANSI and binary text first, as
// ever. RIP files are ripview's and not listed.
constexpr KINDNAMES_T kNames[] = {
    {kKindAnsi, ".ANS", 1},    {kKindBinaryText, ".BIN", 1},
    {kKindXBin, ".XB", 1},     {kKindArtWorx, ".ADF", 1},
    {kKindIceDraw, ".IDF", 1}, {kKindPcBoard, ".PCB", 1},
    {kKindTundra, ".TND", 1},  {kKindText, ".ASC .NFO .DIZ .TXT", 1},
    {kKindRip, ".RIP", 0},
};

constexpr unsigned kReadBlock = 64 * 1024;
// The most art read: a picture's cells at most, and the headers, fonts and palettes of the
// formats that carry them.
constexpr uint32_t kMostArtBytes = kMaxPictureBytes + 64 * 1024;

// The extension of `filename` (from its last dot, in the last part of a path) upper-cased,
// or "" without one.
std::string ExtensionOf(const char* filename) {
    const char* dot = std::strrchr(filename, '.');
    // A separator after the last dot means the dot belongs to a directory: "art.old\readme" has no
    // extension.
    if (!dot || std::strchr(dot, '\\') || std::strchr(dot, '/')) return "";
    std::string upper(dot);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool HasExtension(const char* list, const std::string& extension) {
    for (const char* at = list; *at;) {
        const size_t length = std::strcspn(at, " ");
        // Lengths are compared first, so ".XB" does not match ".XBIN" and memcmp stays within both
        // strings.
        if (length == extension.size() && std::memcmp(at, extension.data(), length) == 0)
            return true;
        at += length;
        while (*at == ' ') ++at;
    }
    return false;
}

// The first `length` bytes of the file, or as many as can be read.
int ReadBytes(const char* filename, uint32_t length, std::vector<uint8_t>* bytes) {
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) != pc::kDosOk) return kLoadCantOpen;
    bytes->assign(length, 0);
    uint32_t done = 0;
    while (done < length) {
        unsigned got = 0;
        const unsigned want = length - done < kReadBlock ? length - done : kReadBlock;
        // A failed read ends the loop just as the end of the file does; the bytes read so far are
        // kept and the result is still kLoadOk.
        if (pc::dos_read(file, bytes->data() + done, want, &got) != pc::kDosOk || got == 0) break;
        done += got;
    }
    pc::dos_close(file);
    bytes->resize(done);
    return kLoadOk;
}

}  // namespace

// Order matters among rows with the same dataType and kAnyFileType: the first is what a record
// alone yields, so binary text stands before ArtWorx and IceDraw.
const ARTFORMAT_T kArtFormats[] = {
    {kKindAnsi, "ans", kDataCharacter, kAnyFileType, nullptr},
    {kKindBinaryText, "bin", kDataBinaryText, kAnyFileType, nullptr},
    {kKindXBin, "xb", kDataXBin, kAnyFileType, XBIN_Load},
    {kKindArtWorx, "adf", kDataBinaryText, kAnyFileType, ADF_Load},
    {kKindIceDraw, "idf", kDataBinaryText, kAnyFileType, IDF_Load},
    {kKindPcBoard, "pcb", kDataCharacter, kFilePcBoard, PCB_Load},
    {kKindTundra, "tnd", kDataCharacter, kFileTundra, TND_Load},
    {kKindText, "asc", kDataCharacter, kFileAscii, TEXT_Load},
    {kKindRip, "rip", kDataCharacter, kFileRip, nullptr},
};
const int kArtFormatCount = static_cast<int>(std::size(kArtFormats));

const ARTFORMAT_T* ART_Format(int kind) {
    for (const ARTFORMAT_T& f : kArtFormats)
        if (f.kind == kind) return &f;
    return nullptr;
}

int ART_KindOfRecord(const SAUCEREC& rec) {
    // Exact file types go first, since the ANSI row accepts any character type and would otherwise
    // claim PCBoard, Tundra, text and RIP records.
    for (const ARTFORMAT_T& f : kArtFormats)
        if (f.dataType == rec.DataType && f.fileType == rec.FileType) return f.kind;
    for (const ARTFORMAT_T& f : kArtFormats)
        if (f.dataType == rec.DataType && f.fileType == kAnyFileType) return f.kind;
    return kKindNone;
}

int ART_KindOfName(const char* filename) {
    const std::string extension = ExtensionOf(filename);
    if (extension.empty()) return kKindNone;
    for (const KINDNAMES_T& n : kNames)
        if (HasExtension(n.extensions, extension)) return n.kind;
    return kKindNone;
}

int ART_KindOfTag(const char* tag) {
    // The match is case-sensitive: "xb" is found, "XB" is not.
    for (const ARTFORMAT_T& f : kArtFormats)
        if (std::strcmp(f.tag, tag) == 0) return f.kind;
    return kKindNone;
}

int ART_Kind(const SAUCEINFO_T& sauce, const char* filename) {
    const int byName = ART_KindOfName(filename);
    const int byRecord = sauce.found ? ART_KindOfRecord(sauce.rec) : kKindNone;
    if (byRecord == kKindNone) return byName;
    const ARTFORMAT_T* recorded = ART_Format(byRecord);
    const ARTFORMAT_T* named = ART_Format(byName);
    // The name wins only within one dataType and when neither row fixes a file type. A binary-text
    // record on "x.adf" gives ArtWorx; an ANSI record on "x.nfo" stays ANSI, because the text row
    // has a file type of its own.
    if (named && named->dataType == recorded->dataType && named->fileType == kAnyFileType &&
        recorded->fileType == kAnyFileType)
        return byName;
    return byRecord;
}

const char* ART_FileSpecs() {
    // Built once, on the first call, and kept, so the returned pointer stays valid. The result
    // begins "*.ans *.bin *.xb", and the text kind adds four patterns.
    static const std::string specs = [] {
        std::string s;
        for (const KINDNAMES_T& n : kNames) {
            if (!n.listed) continue;
            for (const char* at = n.extensions; *at;) {
                const size_t length = std::strcspn(at, " ");
                if (!s.empty()) s += ' ';
                s += '*';
                for (size_t i = 0; i < length; ++i)
                    s += static_cast<char>(std::tolower(static_cast<unsigned char>(at[i])));
                at += length;
                while (*at == ' ') ++at;
            }
        }
        return s;
    }();
    return specs.c_str();
}

int ART_Load(const char* filename, const SAUCEINFO_T& sauce, int kind, ARTPICTURE_T* picture) {
    PIC_Clear(picture);
    const ARTFORMAT_T* format = ART_Format(kind);
    if (!format || !format->load) return PIC_Why(picture, kLoadDamaged, "its kind has no loader");
    // Checked before reading because ReadBytes allocates the whole length at once.
    if (sauce.artLength > kMostArtBytes)
        return PIC_Why(picture, kLoadTooLarge, "its %u bytes of art are more than the viewer holds",
                       sauce.artLength);
    std::vector<uint8_t> bytes;
    if (ReadBytes(filename, sauce.artLength, &bytes) != kLoadOk)
        return PIC_Why(picture, kLoadCantOpen, "cannot open the file");
    // An empty vector may give a null data(), so the loader gets the address of a real byte with a
    // size of 0.
    static const uint8_t kNothing = 0;
    return format->load(bytes.empty() ? &kNothing : bytes.data(), bytes.size(), sauce, picture);
}

}  // namespace artview
