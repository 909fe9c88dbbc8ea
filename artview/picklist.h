// The pick list: a table of text entries in a rectangle of the console window, a highlight
// the cursor keys move over them, and a set of keys that ends the pick. Columns and rows are
// those of the console window, counted from 1.
#pragma once

#include "artview/keys.h"

namespace artview {

constexpr int kDescSize = 128;  // at most 127 characters and the NUL

struct ITEM_T {
    int index;  // the list user's value: the kind of a browser entry, a button's answer
    char desc[kDescSize];
};

// Runs the pick at (left, top), `width` columns and `rows` rows, in `columns` entry
// columns of width / columns each, entries in `attr` and the highlight in its swapped
// colours. `keys[1]` onward, ended by 0, are the keys that end the pick; `keys[0]`
// receives the one that did. `first` (the entry at the top of the page) and `cursor` (the
// highlight's place on the page) are read and updated. A scroll bar is drawn in
// `barcolumn` when that lies between 1 and 79. Returns first + cursor, or -1 when `count`
// is 0.
int PickList(int left, int top, int width, int rows, int attr, ITEM_T* const* list, int count,
             KEY_T* keys, int& first, int& cursor, int columns, int barcolumn, int barattr);
// Draws the page that starts with entry `first`, blanks where the list has ended.
void DisplayList(int left, int top, int width, int rows, int attr, int colw, ITEM_T* const* list,
                 int count, int first);
// Applies one key to first and cursor; a list of no entries is left as it is.
void MoveCursor(int& first, int& cursor, int count, int rows, int columns, KEY_T key);

// The highlight's attribute: foreground and background swapped, bright and blink dropped.
int HighlightAttr(int attr);

}  // namespace artview
