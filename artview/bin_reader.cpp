#include <algorithm>
#include <cstdlib>

#include "artview/critical.h"
#include "artview/message.h"
#include "artview/reader.h"
#include "artview/viewers.h"
#include "platform/dos.h"

namespace artview {

namespace {

constexpr int kCellBytes = 2;

// The file's length, and the position back at its start; 0 when it cannot be had.
uint32_t FileLength(int file) {
    uint32_t length = 0;
    if (pc::dos_seek(file, 0, pc::SeekFrom::End, &length) != pc::kDosOk) length = 0;
    pc::dos_seek(file, 0, pc::SeekFrom::Start, nullptr);
    return length;
}

// Reads up to `count` bytes; a read that fails leaves the rest as it was.
void ReadAll(int file, uint8_t* to, uint32_t count) {
    while (count > 0) {
        unsigned done = 0;
        if (pc::dos_read(file, to, count, &done) != pc::kDosOk || done == 0) return;
        to += done;
        count -= done;
    }
}

}  // namespace

void BIN_Reader(const char* filename, const SAUCEREC& sauce) {
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) != pc::kDosOk) {
        if (!GaveUp()) Message(kCantOpenFile);
        return;
    }
    const int bufwidth = sauce.FileType * 2;
    if (bufwidth == 0) {
        pc::dos_close(file);
        Message(kCantDisplayFile);
        return;
    }
    // FileSize is taken whole, but never for more than the file holds.
    const uint32_t bufsize = std::min(static_cast<uint32_t>(sauce.FileSize), FileLength(file));
    const int bufheight = static_cast<int>(bufsize / static_cast<uint32_t>(bufwidth) / kCellBytes);
    WORD_U* buffer = nullptr;
    if (bufsize > 0 && bufsize <= kMaxPictureBytes)
        buffer = static_cast<WORD_U*>(std::calloc((bufsize + 1) / kCellBytes, sizeof(WORD_U)));
    if (!buffer) {
        if (bufsize > 0) Message(kNotEnoughMemory);
        pc::dos_close(file);
        return;
    }
    ReadAll(file, reinterpret_cast<uint8_t*>(buffer), bufsize);
    Reader(buffer, bufwidth, bufheight, sauce.Flags & kIceColours);
    std::free(buffer);
    pc::dos_close(file);
}

}  // namespace artview
