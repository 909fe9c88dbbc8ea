#include "artview/message.h"

#include <cstring>

#include "artview/colours.h"
#include "artview/picklist.h"
#include "artview/window.h"
#include "platform/console.h"
#include "platform/dos.h"

namespace artview {

namespace {

// The box: a double frame in white on light grey, " Error " on its top border.
constexpr int kBoxLeft = 21;
constexpr int kBoxTop = 5;
constexpr int kBoxWidth = 40;
constexpr int kBoxHeight = 4;
constexpr int kBoxAttr = Colours(pc::kWhite, pc::kLightGrey);
constexpr const char* kBoxTitle = " Error ";
constexpr int kTextAttr = Colours(pc::kBlack, pc::kLightGrey);
constexpr uint8_t kBell = 7;
constexpr int kNoRoomStatus = 1;

// The buttons: one row of two entry columns of 8, in the interior's second row.
constexpr int kButtonRow = 2;
constexpr int kOkColumn = 15;
constexpr int kRetryColumn = 11;
constexpr int kButtonsWidth = 16;
constexpr int kButtonColumns = 2;

ITEM_T MakeItem(int index, const char* desc) {
    ITEM_T item{index, {}};
    std::strncpy(item.desc, desc, kDescSize - 1);
    return item;
}

WINDOW_T* OpenBox(const char* text) {
    WINDOW_T* w = DisplayWindow(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight, kBoxAttr, kDoubleFrame,
                                kBoxTitle, kBoxAttr);
    if (!w) pc::dos_exit(kNoRoomStatus);
    pc::put_char(kBell);
    SetScreenLimits(w);
    pc::move_cursor(1, 1);
    pc::set_text_attr(kTextAttr);
    pc::put_text(text);
    return w;
}

// The pick over the buttons; only Enter ends it. Returns the picked button's value.
int PickButton(WINDOW_T* w, int column, ITEM_T* const* buttons, int count) {
    KEY_T keys[] = {0, pc::kKeyEnter, 0};
    int first = 0, cursor = 0;
    const int choice = PickList(column, kButtonRow, kButtonsWidth, 1, kTextAttr, buttons, count,
                                keys, first, cursor, kButtonColumns, 0, 0);
    ClearWindow(w);
    return buttons[choice]->index;
}

}  // namespace

void Message(const char* text) {
    WINDOW_T* w = OpenBox(text);
    ITEM_T ok = MakeItem(0, "   Ok  ");
    ITEM_T* buttons[] = {&ok};
    PickButton(w, kOkColumn, buttons, 1);
}

int error_win(const char* text) {
    WINDOW_T* w = OpenBox(text);
    ITEM_T retry = MakeItem(kRetry, " Retry ");
    ITEM_T cancel = MakeItem(kCancel, " Cancel ");
    ITEM_T* buttons[] = {&retry, &cancel};
    return PickButton(w, kRetryColumn, buttons, 2);
}

}  // namespace artview
