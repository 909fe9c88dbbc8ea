/*
 * Draws pop-up boxes straight into the screen's cells and undoes them from a saved copy.
 * DisplayWindow fits the box to the screen, saves what lies under it, then paints shadow, frame
 * and title in that order; ClearWindow copies the saved cells back and frees the record. Each
 * record holds the screen as it was when its box opened, so overlapping boxes must be closed in
 * reverse order. The console window is one shared setting, which opening or closing a box resets
 * to the whole screen.
 */
#include "artview/window.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/console.h"

namespace artview {

namespace {

constexpr uint8_t kBlank = ' ';
constexpr int kCellBytes = 2;
constexpr int kShadowColumns = 2;
constexpr int kShadowRows = 1;
constexpr int kInteriorMargin = 2;  // frame and one blank column on each side

// The characters of a frame, by type: corners, borders, sides.
struct FRAME_T {
    uint8_t topleft, horizontal, topright, vertical, bottomleft, bottomright;
};
// Indexed by frame type, so the rows must stay in the order none, single, double.
constexpr FRAME_T kFrames[] = {
    {kBlank, kBlank, kBlank, kBlank, kBlank, kBlank},
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC},
};

// Any other type, negative ones included, gets the blank frame, so the table is not indexed out of
// range.
const FRAME_T& FrameOf(int frametype) {
    if (frametype == kSingleFrame || frametype == kDoubleFrame) return kFrames[frametype];
    return kFrames[kNoFrame];
}

// Both corners are inclusive: columns 1 to 80 and rows 1 to 25 give 80 * 25 * 2 = 4000 bytes.
size_t RectBytes(int left, int top, int right, int bottom) {
    return static_cast<size_t>(right - left + 1) * (bottom - top + 1) * kCellBytes;
}

}  // namespace

WINDOW_T* DisplayWindow(int left, int top, int width, int height, int frameattr, int frametype,
                        const char* title, int titleattr) {
    WINDOW_T* w = new (std::nothrow) WINDOW_T{};
    if (!w) return nullptr;
    ClearScreenLimits();
    const int columns = pc::kColumns, rows = pc::kRows;
    // The corner is clamped before the size, which depends on it and so has room for at least 1.
    // On 80 columns, left 70 and width 20 give width 11, ending at column 80.
    left = std::clamp(left, 1, columns);
    top = std::clamp(top, 1, rows);
    width = std::clamp(width, 1, columns - left + 1);
    height = std::clamp(height, 1, rows - top + 1);

    w->winleft = left;
    w->wintop = top;
    w->winright = std::min(left + width + 1, columns);
    w->winbottom = std::min(top + height, rows);
    w->frmright = left + width - 1;
    w->frmbottom = top + height - 1;

    // Without room for the saved image the box is still drawn; closing it then restores
    // nothing.
    w->winbuf =
        new (std::nothrow) uint8_t[RectBytes(w->winleft, w->wintop, w->winright, w->winbottom)];
    // Must come before any drawing, or the box itself would be saved.
    if (w->winbuf)
        pc::copy_from_screen(w->winleft, w->wintop, w->winright, w->winbottom, w->winbuf);

    // The shadow is the box's rectangle moved right and down; the frame drawn next covers the
    // overlap, leaving a strip at the right and one below.
    DisplayShadow(left + kShadowColumns, top + kShadowRows, w->winright, w->winbottom);
    DisplayFrame(left, top, width, height, frameattr, frametype, 1);
    if (title) {
        // A title longer than the box is cut to the box's width. It is written as cells,
        // so a box that ends in the screen's last column does not make the cursor wrap.
        const int length = std::min(static_cast<int>(std::strlen(title)), width);
        // An odd spare cell goes to the right: width 20 and length 5 leave 7 cells before the
        // title and 8 after.
        const int from = left + (width - length) / 2;
        for (int i = 0; i < length; ++i) {
            pc::write_cell(from + i, top,
                           static_cast<uint16_t>(static_cast<uint8_t>(title[i]) | titleattr << 8));
        }
    }
    return w;
}

// Accepts null, so a failed DisplayWindow needs no check here. The pointer is dead afterwards.
void ClearWindow(WINDOW_T* w) {
    if (!w) return;
    if (w->winbuf) pc::copy_to_screen(w->winleft, w->wintop, w->winright, w->winbottom, w->winbuf);
    delete[] w->winbuf;
    delete w;
    ClearScreenLimits();
}

// Needs a live record, and a box at least 5 wide and 3 high to leave an interior.
void SetScreenLimits(const WINDOW_T* w) {
    pc::text_window(w->winleft + kInteriorMargin, w->wintop + 1, w->frmright - kInteriorMargin,
                    w->frmbottom - 1);
}

void ClearScreenLimits() {
    pc::text_window(1, 1, pc::kColumns, pc::kRows);
}

// Does no clamping: the rectangle must already lie on the screen.
void DisplayFrame(int left, int top, int width, int height, int attr, int frametype, int fill) {
    const int right = left + width - 1, bottom = top + height - 1;
    std::vector<uint8_t> image(RectBytes(left, top, right, bottom));
    // Without fill, the interior cells skipped below go back exactly as read here, character and
    // attribute.
    if (!fill) pc::copy_from_screen(left, top, right, bottom, image.data());
    const FRAME_T& f = FrameOf(frametype);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const bool first_row = row == 0, last_row = row == height - 1;
            const bool first_column = column == 0, last_column = column == width - 1;
            uint8_t c = kBlank;
            if (first_row) {
                c = first_column ? f.topleft : last_column ? f.topright : f.horizontal;
            } else if (last_row) {
                c = first_column ? f.bottomleft : last_column ? f.bottomright : f.horizontal;
            } else if (first_column || last_column) {
                c = f.vertical;
            } else if (!fill) {
                continue;
            }
            uint8_t* cell = &image[(static_cast<size_t>(row) * width + column) * kCellBytes];
            cell[0] = c;
            cell[1] = static_cast<uint8_t>(attr);
        }
    }
    pc::copy_to_screen(left, top, right, bottom, image.data());
}

void DisplayShadow(int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const uint16_t cell = pc::read_cell(x, y);
            // The low byte is the character and the high byte the attribute: 0x1F41 keeps its
            // 0x41.
            pc::write_cell(x, y, static_cast<uint16_t>((cell & 0x00FF) | kShadowAttr << 8));
        }
    }
}

}  // namespace artview
