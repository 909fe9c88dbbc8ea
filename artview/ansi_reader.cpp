#include <cstdlib>
#include <cstring>

#include "artview/colours.h"
#include "artview/critical.h"
#include "artview/message.h"
#include "artview/reader.h"
#include "artview/viewers.h"
#include "artview/window.h"
#include "platform/console.h"
#include "platform/dos.h"

namespace artview {

namespace {

// The loading box: a single frame, "Loading" blinking black on light grey in it.
constexpr int kLoadingLeft = 33;
constexpr int kLoadingTop = 5;
constexpr int kLoadingWidth = 15;
constexpr int kLoadingHeight = 3;
constexpr int kLoadingAttr = Colours(pc::kWhite, pc::kLightGrey);
constexpr int kLoadingColumn = 3;
constexpr uint8_t kLoadingTextAttr = Colours(pc::kBlack, pc::kLightGrey) | pc::kBlink;
constexpr const char* kLoadingText = "Loading";

constexpr unsigned kReadBlock = 64 * 1024;

}  // namespace

void ANSI_Render(int file, WORD_U* buffer, int columns, int lines) {
    static uint8_t block[kReadBlock];
    ANSI_T ansi;
    ANSI_Start(ansi, buffer, columns, lines);
    for (;;) {
        unsigned done = 0;
        const int error = pc::dos_read(file, block, kReadBlock, &done);
        ANSI_Feed(ansi, block, done);
        if (error != pc::kDosOk || done == 0) break;
    }
    ANSI_Finish(ansi);
}

void ANSI_Reader(const char* filename, const SAUCEREC& sauce) {
    int columns = 0, lines = 0;
    const long long bufsize = ANSI_Size(sauce, &columns, &lines);
    WORD_U* buffer = nullptr;
    if (bufsize <= kMaxPictureBytes)
        buffer = static_cast<WORD_U*>(std::malloc(static_cast<size_t>(bufsize)));
    if (!buffer) {
        Message(kNotEnoughMemory);
        return;
    }
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Text, &file) != pc::kDosOk) {
        std::free(buffer);
        if (!GaveUp()) Message(kCantOpenFile);
        return;
    }
    WINDOW_T* box = DisplayWindow(kLoadingLeft, kLoadingTop, kLoadingWidth, kLoadingHeight,
                                  kLoadingAttr, kSingleFrame, nullptr, 0);
    if (box) {
        SetScreenLimits(box);
        pc::move_cursor(kLoadingColumn, 1);
        pc::set_text_attr(kLoadingTextAttr);
        pc::put_text(kLoadingText);
    }
    std::memset(static_cast<void*>(buffer), 0, static_cast<size_t>(bufsize));
    ANSI_Render(file, buffer, columns, lines);
    pc::dos_close(file);
    ClearWindow(box);
    Reader(buffer, columns, lines, sauce.Flags & kIceColours);
    std::free(buffer);
}

}  // namespace artview
