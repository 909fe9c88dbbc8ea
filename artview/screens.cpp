/*
 * Finds the two screen images by reading the program file backwards from its end, and copies one
 * of them to the text screen. ScreensOffset checks the mark and length and gives the start of the
 * images; LoadScreen takes that offset with a screen number. Each opens and closes the file
 * itself, so no handle is kept between the calls.
 */
#include "artview/screens.h"

#include <cstring>
#include <new>

#include "artview/message.h"
#include "platform/console.h"
#include "platform/dos.h"

namespace artview {

int32_t ScreensOffset(const char* filename) {
    constexpr int kTrailer = kScreensMarkSize + kScreensLengthDigits;
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) != pc::kDosOk) return -1;
    uint32_t length = 0;
    char trailer[kTrailer] = {};
    unsigned done = 0;
    const bool read = pc::dos_seek(file, 0, pc::SeekFrom::End, &length) == pc::kDosOk &&
                      length >= static_cast<uint32_t>(kTrailer) &&
                      pc::dos_seek(file, static_cast<int32_t>(length) - kTrailer,
                                   pc::SeekFrom::Start, nullptr) == pc::kDosOk &&
                      pc::dos_read(file, trailer, kTrailer, &done) == pc::kDosOk &&
                      done == static_cast<unsigned>(kTrailer);
    // Closed before the results are judged, so the returns below leave no handle open.
    pc::dos_close(file);
    if (!read || std::memcmp(trailer, kScreensMark, kScreensMarkSize) != 0) return -1;
    int32_t stored = 0;
    for (int i = kScreensMarkSize; i < kTrailer; ++i) {
        if (trailer[i] < '0' || trailer[i] > '9') return -1;
        stored = stored * 10 + (trailer[i] - '0');
    }
    // With 8000 bytes stored, a file of 108012 bytes gives 108012 - 12 - 8000 = 100000; screen 1
    // then starts at 104000 and ends where the mark begins.
    const int64_t offset = static_cast<int64_t>(length) - kTrailer - stored;
    return stored == kStoredScreens * kScreenBytes && offset >= 0 ? static_cast<int32_t>(offset)
                                                                  : -1;
}

void LoadScreen(const char* filename, int32_t offset, int32_t n) {
    // The -1 of ScreensOffset ends here, with nothing drawn.
    if (offset < 0 || n < 0 || n >= kStoredScreens) return;
    uint8_t* screen = new (std::nothrow) uint8_t[kScreenBytes];
    if (!screen) {
        Message(kNotEnoughMemory);
        return;
    }
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) == pc::kDosOk) {
        unsigned done = 0;
        if (pc::dos_seek(file, offset + n * kScreenBytes, pc::SeekFrom::Start, nullptr) ==
                pc::kDosOk &&
            pc::dos_read(file, screen, kScreenBytes, &done) == pc::kDosOk && done == kScreenBytes)
            pc::copy_to_screen(1, 1, pc::kColumns, pc::kRows, screen);
        pc::dos_close(file);
    }
    delete[] screen;
}

}  // namespace artview
