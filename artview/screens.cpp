/*
 * Locates the stored screen images in a file and copies one of them to the display. The -1 that
 * ScreensOffset gives on failure makes LoadScreen return without drawing.
 */
#include "artview/screens.h"

#include <new>

#include "artview/message.h"
#include "platform/console.h"
#include "platform/dos.h"

namespace artview {

int32_t ScreensOffset(const char* filename) {
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) != pc::kDosOk) return -1;
    uint32_t length = 0;
    const bool known = pc::dos_seek(file, 0, pc::SeekFrom::End, &length) == pc::kDosOk;
    pc::dos_close(file);
    // Signed 64-bit arithmetic lets a short file go below zero instead of wrapping: 5000 bytes
    // give -3000, reported as -1.
    const int64_t offset = static_cast<int64_t>(length) - kStoredScreens * kScreenBytes;
    return known && offset >= 0 ? static_cast<int32_t>(offset) : -1;
}

void LoadScreen(const char* filename, int32_t offset, int32_t n) {
    if (offset < 0 || n < 0 || n >= kStoredScreens) return;
    uint8_t* screen = new (std::nothrow) uint8_t[kScreenBytes];
    if (!screen) {
        Message(kNotEnoughMemory);
        return;
    }
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) == pc::kDosOk) {
        unsigned done = 0;
        // The image is read whole before the copy, so a failed or short read leaves the display as
        // it was.
        if (pc::dos_seek(file, offset + n * kScreenBytes, pc::SeekFrom::Start, nullptr) ==
                pc::kDosOk &&
            pc::dos_read(file, screen, kScreenBytes, &done) == pc::kDosOk && done == kScreenBytes)
            pc::copy_to_screen(1, 1, pc::kColumns, pc::kRows, screen);
        pc::dos_close(file);
    }
    delete[] screen;
}

}  // namespace artview
