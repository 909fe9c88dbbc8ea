/*
 * Finds the SAUCE record in the last kSauceBytes of a file and works out what lies in front of it.
 * GetSAUCE only copies the raw block, while ReadSAUCE also locates the comment block and derives
 * the length of the art. ReadSAUCEComments depends on the comment count ReadSAUCE stored, so that
 * call comes first. Each of the three opens and closes the file itself, and reports failure as 0.
 */
#include "artview/sauce.h"

#include <cstring>

#include "platform/dos.h"

namespace artview {

namespace {

constexpr char kSauceId[] = "SAUCE";
constexpr size_t kSauceIdLength = sizeof kSauceId - 1;
constexpr char kCommentId[] = "COMNT";
static_assert(sizeof kCommentId - 1 == kCommentIdBytes);

// Reads `count` bytes at `offset`; false unless all of them were read.
bool ReadAt(int file, uint32_t offset, void* to, unsigned count) {
    unsigned done = 0;
    // The && chain reads only after a successful seek. A read that succeeds but comes up short at
    // the end of the file counts as failure.
    return pc::dos_seek(file, static_cast<int32_t>(offset), pc::SeekFrom::Start, nullptr) ==
               pc::kDosOk &&
           pc::dos_read(file, to, count, &done) == pc::kDosOk && done == count;
}

// Where the comment block of `lines` lines begins in front of a record at `record`, or
// 0 with `*found` false when there is none there.
uint32_t CommentBlockAt(int file, uint32_t record, int lines, bool* found) {
    *found = false;
    const uint32_t size = kCommentIdBytes + static_cast<uint32_t>(lines) * kCommentLineBytes;
    // A count too large for the file would wrap the unsigned subtraction below. Offset 0 is also a
    // valid start, when size equals record, so callers must go by *found.
    if (lines == 0 || size > record) return 0;
    char id[kCommentIdBytes];
    *found =
        ReadAt(file, record - size, id, sizeof id) && std::memcmp(id, kCommentId, sizeof id) == 0;
    return *found ? record - size : 0;
}

}  // namespace

int GetSAUCE(const char* filename, SAUCEREC* sauceRec) {
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) != pc::kDosOk) return 0;
    int found = 0;
    SAUCEREC block;
    unsigned done = 0;
    if (pc::dos_seek(file, -kSauceBytes, pc::SeekFrom::End, nullptr) == pc::kDosOk &&
        pc::dos_read(file, &block, kSauceBytes, &done) == pc::kDosOk && done == kSauceBytes) {
        // The block is copied before its ID is checked, so a file without a record still
        // overwrites *sauceRec; only the return value tells.
        std::memcpy(sauceRec, &block, kSauceBytes);
        found = std::memcmp(block.ID, kSauceId, kSauceIdLength) == 0;
    }
    pc::dos_close(file);
    return found;
}

int ReadSAUCE(const char* filename, SAUCEINFO_T* info) {
    *info = SAUCEINFO_T{};
    int file = -1;
    uint32_t length = 0;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) == pc::kDosOk) {
        if (pc::dos_seek(file, 0, pc::SeekFrom::End, &length) != pc::kDosOk) length = 0;
        info->artLength = length;
        // Wraps for a file shorter than a record; the length test that follows keeps the wrapped
        // value from being used.
        const uint32_t record = length - kSauceBytes;
        if (length >= kSauceBytes && ReadAt(file, record, &info->rec, kSauceBytes) &&
            std::memcmp(info->rec.ID, kSauceId, kSauceIdLength) == 0) {
            info->found = 1;
            bool block = false;
            const uint32_t at = CommentBlockAt(file, record, info->rec.Comments, &block);
            if (block) info->comments = info->rec.Comments;
            // In front of the comment block and the record: the art, and the end-of-file
            // mark after it when there is one.
            uint32_t front = block ? at : record;
            uint8_t last = 0;
            if (front > 0 && ReadAt(file, front - 1, &last, 1) && last == kEndOfFileMark) --front;
            // The record's own size counts only if it is positive and fits. In a 1000-byte file
            // without comments the record starts at 872, and an end-of-file mark at 871 makes
            // front 871: a FileSize of 800 is taken, while 0 or 5000 gives 871.
            const int32_t size = info->rec.FileSize;
            info->artLength = size > 0 && static_cast<uint32_t>(size) <= front
                                  ? static_cast<uint32_t>(size)
                                  : front;
        } else {
            // ReadAt may have filled rec with the file's last bytes, which are not a record.
            // artLength stays the whole file.
            info->rec = SAUCEREC{};
        }
        pc::dos_close(file);
    }
    // Runs on every path, also when the file could not be opened and the record is empty.
    SAUCE_Settings(info);
    return info->found;
}

int ReadSAUCEComments(const char* filename, const SAUCEINFO_T& info,
                      char (*lines)[kCommentLineBytes], int most) {
    if (info.comments == 0 || most <= 0) return 0;
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) != pc::kDosOk) return 0;
    int read = 0;
    uint32_t length = 0;
    bool block = false;
    if (pc::dos_seek(file, 0, pc::SeekFrom::End, &length) == pc::kDosOk && length >= kSauceBytes) {
        // The block's start depends on its full number of lines, so info.comments is passed here
        // and not the smaller count: with 10 lines and most 4, the first four are read. The lines
        // arrive as raw fixed-width fields, with no NUL added.
        const uint32_t at = CommentBlockAt(file, length - kSauceBytes, info.comments, &block);
        const int count = info.comments < most ? info.comments : most;
        if (block && ReadAt(file, at + kCommentIdBytes, lines,
                            static_cast<unsigned>(count) * kCommentLineBytes))
            read = count;
    }
    pc::dos_close(file);
    return read;
}

}  // namespace artview
