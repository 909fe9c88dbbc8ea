/*
 * Runs a pick as a loop that draws the page, paints the highlight and scroll bar over it, waits
 * for a key, takes the highlight off and applies the key. The position is split into the entry at
 * the top of the page and an offset on that page, both owned by the caller, and their sum is the
 * entry picked. Entries run down one column and on into the next, so drawing, highlighting and
 * moving must all count in that order.
 */
#include "artview/picklist.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/console.h"

namespace artview {

namespace {

constexpr uint8_t kBarChar = 0xB1;
constexpr uint8_t kThumbChar = 0xFE;
constexpr int kLastBarColumn = 79;

// The cells an entry's text may take: its column's width, or one less when there are
// several columns, so that neighbouring columns keep a blank between them.
int TextWidth(int colw, int columns) {
    // The buttons of the error box are 16 wide in 2 columns: 8 cells each, 7 of them for text. The
    // floor of 0 matters because Entry casts the result to size_t, where a negative width would
    // become huge.
    return std::max(0, columns > 1 ? colw - 1 : colw);
}

// An entry as the list shows it: left-aligned, cut to its text width, padded to `width`
// cells (the whole column for the page; the text width for the highlight, which leaves the
// blank between columns alone).
std::string Entry(const char* text, int colw, int columns, int width) {
    const size_t limit = static_cast<size_t>(TextWidth(colw, columns));
    std::string shown(text, strnlen(text, std::min(limit, static_cast<size_t>(kDescSize))));
    shown.resize(static_cast<size_t>(std::max(0, width)), ' ');
    return shown;
}

void PutEntry(int column, int row, int attr, const char* text, int colw, int columns, int width) {
    pc::move_cursor(column, row);
    pc::set_text_attr(static_cast<uint8_t>(attr));
    pc::put_text(Entry(text, colw, columns, width));
}

void PutAt(int column, int row, int attr, uint8_t c) {
    pc::move_cursor(column, row);
    pc::set_text_attr(static_cast<uint8_t>(attr));
    pc::put_char(c);
}

// Starts at keys + 1 because keys[0] is the output slot. The list must end in 0, or the scan runs
// past it.
bool ClosesPick(const KEY_T* keys, KEY_T key) {
    for (const KEY_T* k = keys + 1; *k != 0; ++k)
        if (*k == key) return true;
    return false;
}

}  // namespace

int HighlightAttr(int attr) {
    // For example 0x1F gives 0x70 + 0x01 = 0x71: the bright bit 0x08 and the blink bit 0x80 are
    // masked away.
    return ((attr & 0x07) << 4) + ((attr & 0x70) >> 4);
}

int PickList(int left, int top, int width, int rows, int attr, ITEM_T* const* list, int count,
             KEY_T* keys, int& first, int& cursor, int columns, int barcolumn, int barattr) {
    const int hilite = HighlightAttr(attr);
    if (columns < 1) columns = 1;
    const int colw = width / columns;
    // The highlighted entry is read from the list: it must be one of its entries.
    if (count > 0) {
        // A position kept from a longer list is pulled back: with 10 entries, first 12 and cursor
        // 3 become 9 and 0. An empty list has to skip this, since std::clamp needs a lower bound
        // no greater than the upper.
        first = std::clamp(first, 0, count - 1);
        cursor = std::clamp(cursor, 0, count - 1 - first);
    }
    for (;;) {
        DisplayList(left, top, width, rows, attr, colw, list, count, first);
        // With 10 rows, cursor 13 is row 3 (from 0) of the second column. Both operations divide
        // by rows, so it must not be 0.
        const int column = left + (cursor / rows) * colw, row = top + cursor % rows;
        if (count > 0) {
            PutEntry(column, row, hilite, list[first + cursor]->desc, colw, columns,
                     TextWidth(colw, columns));
            if (barcolumn >= 1 && barcolumn <= kLastBarColumn) {
                for (int r = 0; r < rows; ++r) PutAt(barcolumn, top + r, barattr, kBarChar);
                // With 10 rows and 21 entries, entry 10 puts the thumb at 10 * 10 / 20 = 5. The
                // last entry gives 10, one row too far, hence the cut below; a single entry would
                // divide by zero.
                int t = count > 1 ? rows * (first + cursor) / (count - 1) : 0;
                if (t >= rows) t = rows - 1;
                PutAt(barcolumn, top + t, barattr, kThumbChar);
            }
        }
        const KEY_T key = GetKey();
        if (count > 0) {
            // Must come before MoveCursor, while first + cursor still names the highlighted entry.
            // It also leaves the page without a highlight when the pick ends.
            PutEntry(column, row, attr, list[first + cursor]->desc, colw, columns,
                     TextWidth(colw, columns));
            MoveCursor(first, cursor, count, rows, columns, key);
        }
        // Tested after the move, so a closing key that is also a cursor key moves the position
        // first.
        if (ClosesPick(keys, key)) {
            keys[0] = key;
            break;
        }
    }
    return count > 0 ? first + cursor : -1;
}

void DisplayList(int left, int top, int width, int rows, int attr, int colw, ITEM_T* const* list,
                 int count, int first) {
    if (colw < 1) return;
    const int columns = width / colw;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int i = first + c * rows + r;
            const char* text = i >= 0 && i < count ? list[i]->desc : "";
            // Padded to the full column width, so whatever stood there before is wiped, the gap
            // between columns included.
            PutEntry(left + c * colw, top + r, attr, text, colw, columns, colw);
        }
    }
}

void MoveCursor(int& first, int& cursor, int count, int rows, int columns, KEY_T key) {
    if (count <= 0) return;
    const int page = rows * columns;
    // The top entry of the last full page: 25 entries on a page of 10 give 15, and a list shorter
    // than a page gives 0.
    const int last = std::max(0, count - page);
    switch (key) {
        case pc::kKeyHome:
            first = cursor = 0;
            break;
        case pc::kKeyUp:
            if (cursor > 0)
                --cursor;
            else if (first > 0)
                --first;
            break;
        case pc::kKeyDown:
            if (cursor < page - 1)
                ++cursor;
            else if (first < last)
                ++first;
            break;
        case pc::kKeyPgUp:
            if (first >= page)
                first -= page;
            else
                first = cursor = 0;
            break;
        case pc::kKeyPgDn:
            // With 25 entries and a page of 10, the first press goes from 0 to 10 and keeps the
            // cursor; the next would pass 15, so it jumps to the last entry.
            if (first <= last - page) {
                first += page;
            } else {
                first = last;
                cursor = page - 1;
            }
            break;
        case pc::kKeyLeft:
            if (cursor >= rows)
                cursor -= rows;
            else if (first >= rows)
                first -= rows;
            else
                first = cursor = 0;
            break;
        case pc::kKeyRight:
            // With a single column page - rows is 0, so the key scrolls by a whole page at once.
            if (cursor < page - rows) {
                cursor += rows;
            } else if (first <= last - rows) {
                first += rows;
            } else {
                first = last;
                cursor = page - 1;
            }
            break;
        case pc::kKeyEnd:
            first = last;
            cursor = page - 1;
            break;
        default:
            break;
    }
    if (cursor < 0) cursor = 0;
    // The cases above may overshoot a short list: with 3 entries on a page of 10, End sets the
    // cursor to 9 and this makes it 2.
    if (cursor > count - 1) cursor = count - 1;
}

}  // namespace artview
