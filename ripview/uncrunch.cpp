/*
 * Walks the crunched bytes once, keeping a current attribute that colour codes change and each
 * written character takes along. The row start is held apart from the write position, so a new
 * line returns to the column decoding began in, wherever the text stopped.
 */
#include "ripview/uncrunch.h"

namespace ripview {

namespace {

constexpr uint8_t kBlinkBit = 0x80;
constexpr uint8_t kKeepForeground = 0xF0;
constexpr uint8_t kKeepAllButBackground = 0x8F;
constexpr uint8_t kBlank = ' ';

struct Decoder {
    uint8_t* cells;
    int cell;
    uint8_t attribute;
};

void PutCell(Decoder& d, uint8_t c) {
    if (d.cell >= 0 && d.cell < kScreenCells) {
        d.cells[d.cell * 2] = c;
        d.cells[d.cell * 2 + 1] = d.attribute;
    }
    // The position moves on even off the screen, so text begun at a negative cell enters at its
    // right place.
    ++d.cell;
}

}  // namespace

void UncrunchScreen(const uint8_t* data, size_t length, uint8_t* cells, int first_cell) {
    Decoder d{cells, first_cell, 0};
    int row_start = first_cell;
    for (size_t i = 0; i < length; ++i) {
        uint8_t b = data[i];
        if (b >= kCrunchFirstChar) {
            PutCell(d, b);
        } else if (b <= kCrunchLastForeground) {
            d.attribute = (d.attribute & kKeepForeground) | b;
        } else if (b <= kCrunchLastBackground) {
            // Code 20 is background 4: attribute 0x1E becomes 0x0E | 0x40 = 0x4E, foreground and
            // blink kept.
            d.attribute =
                (d.attribute & kKeepAllButBackground) | ((b - kCrunchFirstBackground) << 4);
        } else if (b == kCrunchNewLine) {
            row_start += pc::kColumns;
            d.cell = row_start;
        } else if (b == kCrunchBlankRun) {
            if (i + 1 >= length) break;
            int count = data[++i] + 1;
            while (count-- > 0) PutCell(d, kBlank);
        } else if (b == kCrunchCharRun) {
            if (i + 2 >= length) break;
            int count = data[++i] + 1;
            uint8_t c = data[++i];
            while (count-- > 0) PutCell(d, c);
        } else if (b == kCrunchBlink) {
            d.attribute ^= kBlinkBit;
        }
    }
}

}  // namespace ripview
