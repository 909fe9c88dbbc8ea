/*
 * Shows an ANSI art file on the text screen. ANSI_Reader goes through the art twice: ANSI_Follow
 * finds how far down it reaches, which helps set the buffer size, and ANSI_Render then feeds the
 * open file block by block into that buffer for Reader to display. The file and the buffer belong
 * to ANSI_Reader, which closes the one before the viewer starts and frees the other after it.
 */
#include <cstdlib>
#include <cstring>

#include "artview/colours.h"
#include "artview/critical.h"
#include "artview/linecount.h"
#include "artview/message.h"
#include "artview/reader.h"
#include "artview/text_mode.h"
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

WINDOW_T* ShowLoading() {
    WINDOW_T* box = DisplayWindow(kLoadingLeft, kLoadingTop, kLoadingWidth, kLoadingHeight,
                                  kLoadingAttr, kSingleFrame, nullptr, 0);
    if (box) {
        SetScreenLimits(box);
        pc::move_cursor(kLoadingColumn, 1);
        pc::set_text_attr(kLoadingTextAttr);
        pc::put_text(kLoadingText);
    }
    return box;
}

}  // namespace

// The state in ansi is carried from block to block until ReadArt returns 0. The block is static,
// which keeps 64 KB off the stack but means two calls must not overlap.
int ANSI_Render(ARTTEXT_T& art, WORD_U* buffer, int columns, int lines, int ice) {
    static uint8_t block[kReadBlock];
    ANSI_T ansi;
    ANSI_Start(ansi, buffer, columns, lines, ice);
    for (unsigned done; (done = ReadArt(art, block, kReadBlock)) > 0;) ANSI_Feed(ansi, block, done);
    ANSI_Finish(ansi);
    return ansi.ice;
}

void ANSI_Reader(const char* filename, const SAUCEINFO_T& sauce) {
    ARTTEXT_T art;
    if (OpenArt(filename, sauce.artLength, &art) != pc::kDosOk) {
        if (!GaveUp()) Message(kCantOpenFile);
        return;
    }
    // The art is followed once to find how far down it reaches, then drawn: both behind
    // the loading box.
    WINDOW_T* box = ShowLoading();
    ANSI_T end;
    ANSI_Follow(filename, sauce.artLength, ANSI_Columns(sauce.rec), sauce.ice, &end);
    int columns = 0, lines = 0;
    const long long bufsize = ANSI_Size(sauce.rec, end.reached, &columns, &lines);
    WORD_U* buffer = nullptr;
    // The size is tested as a long long before it is narrowed; too large a picture leaves buffer
    // null and takes the same way out as a failed allocation.
    if (bufsize <= kMaxPictureBytes)
        buffer = static_cast<WORD_U*>(std::calloc(static_cast<size_t>(bufsize), 1));
    if (!buffer) {
        CloseArt(art);
        ClearWindow(box);
        Message(kNotEnoughMemory);
        return;
    }
    const int ice = ANSI_Render(art, buffer, columns, lines, sauce.ice);
    CloseArt(art);
    ClearWindow(box);
    const int changed = PictureMode(sauce);
    Reader(buffer, columns, lines, ice);
    // Goes back to the standard mode only if PictureMode reported a change.
    if (changed) StandardMode();
    std::free(buffer);
}

}  // namespace artview
