#include <cstdlib>

#include "artview/critical.h"
#include "artview/message.h"
#include "artview/reader.h"
#include "artview/text_mode.h"
#include "artview/viewers.h"
#include "platform/dos.h"

namespace artview {

namespace {

constexpr int kCellBytes = 2;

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

int BIN_Columns(const SAUCEINFO_T& sauce) {
    return sauce.rec.DataType == kDataBinaryText ? sauce.rec.FileType * 2 : kUntaggedBinaryColumns;
}

void BIN_Reader(const char* filename, const SAUCEINFO_T& sauce) {
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) != pc::kDosOk) {
        if (!GaveUp()) Message(kCantOpenFile);
        return;
    }
    const int bufwidth = BIN_Columns(sauce);
    if (bufwidth == 0) {
        pc::dos_close(file);
        Message(kCantDisplayFile);
        return;
    }
    // The art as the record gives it: FileSize, never more than lies in front of the
    // record and its comments.
    const uint32_t bufsize = sauce.artLength;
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
    const int changed = PictureMode(sauce);
    Reader(buffer, bufwidth, bufheight, sauce.ice);
    if (changed) StandardMode();
    std::free(buffer);
    pc::dos_close(file);
}

}  // namespace artview
