/*
 * Reads one answer at a time from the keyboard into a fixed screen field and beeps when a key is
 * refused. EditField collects keys in a local buffer and touches the caller's string only after
 * Enter, so Esc needs no undo. The column functions turn a character index into a screen column;
 * the section code draws its resting fields through them too, so both agree on the layout. Drawing
 * uses the console's current colours, so the order of colour changes and writes matters.
 */
#include "appform/field_editor.h"

#include "appform/colours.h"
#include "appform/keys.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace appform {
namespace {

constexpr unsigned kRefusalHz = 100;
constexpr unsigned kRefusalMs = 5;
constexpr unsigned kWarningHz = 1000;
constexpr unsigned kWarningMs = 15;
constexpr int kWarningRow = 15;
constexpr int kWarningColumn = 22;
constexpr const char* kIncompleteText = "INCOMPLETE...PLEASE FILL ALL EMPTY SPACE(S)";

constexpr int kWidestField = 33;
constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 127;

// The phone mask (ddd)ddd-dddd: the columns of the ten digits past the field's start.
constexpr int kPhoneOffsets[kPhoneDigits] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 11};
constexpr int kPhoneBracketGap = 3;  // "[ (" before the first digit, ") ]" after the last

void Tone(unsigned frequency, unsigned milliseconds) {
    pc::tone_on(frequency);
    pc::delay(milliseconds);
    pc::tone_off();
}

void RefusalBeep() {
    Tone(kRefusalHz, kRefusalMs);
}

void PutAt(int column, int row, unsigned char c) {
    pc::move_cursor(column, row);
    pc::put_char(c);
}

void DrawBrackets(int row, int column, int width, bool phone) {
    PutAt(OpenBracketColumn(column, phone), row, '[');
    PutAt(CloseBracketColumn(column, width, phone), row, ']');
}

}  // namespace

// Both flags together mean any code from 32 to 127, so punctuation passes as well; letters alone
// still let a space in. With neither flag nothing fits.
bool KeyFitsClass(int c, FieldRules rules) {
    if (rules.Letters && rules.Digits) return c >= kFirstPrintable && c <= kLastPrintable;
    if (rules.Digits) return c >= '0' && c <= '9';
    if (rules.Letters) return c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return false;
}

int FieldCharColumn(int column, int i, bool phone) {
    return phone ? column + kPhoneOffsets[i] : column + i;
}

int OpenBracketColumn(int column, bool phone) {
    return phone ? column - kPhoneBracketGap : column - 1;
}

// With a phone field at column 31, the last digit falls on 31 + 11 = 42 and the bracket on 31 + 10
// + 3 = 44, which leaves 43 for the blank.
int CloseBracketColumn(int column, int width, bool phone) {
    return phone ? column + width + kPhoneBracketGap : column + width;
}

void DrawFill(int row, int column, int width, bool phone) {
    pc::set_text_colour(pc::kLightGrey);
    for (int i = 0; i < width; ++i) PutAt(FieldCharColumn(column, i, phone), row, kFillDot);
}

void EditField(int row, int column, int width, FieldRules rules, std::string& answer,
               int max_length) {
    const bool phone = rules.Phone;
    const bool was_empty = answer.empty();
    pc::set_text_background(pc::kBlack);
    pc::set_text_colour(pc::kWhite);
    DrawBrackets(row, column, width, phone);
    // A filled field is blanked to its fill too, so the field shows exactly what is typed.
    DrawFill(row, column, width, phone);
    // DrawFill has left the colour at light grey, so typed characters need theirs set again.
    pc::set_text_colour(pc::kLightCyan);

    unsigned char typed[kWidestField];
    int n = 0;
    bool accept = false;
    for (;;) {
        int c = pc::read_key_byte();
        if (c == pc::kCharEnter) {
            // A phone field refuses Enter for any count but ten, zero included, so an untouched
            // one is left with Esc.
            if ((phone && n != kPhoneDigits) || (rules.MustBeFull && n < width)) {
                RefusalBeep();
                continue;
            }
            accept = true;
            break;
        }
        if (c == pc::kCharEsc) break;
        if (c == pc::kCharBackspace) {
            if (n == 0) {
                RefusalBeep();
                continue;
            }
            --n;
            pc::set_text_colour(pc::kLightGrey);
            PutAt(FieldCharColumn(column, n, phone), row, kFillDot);
            pc::set_text_colour(pc::kLightCyan);
            continue;
        }
        if (c == pc::kCharExtended) {
            // Arrow and function keys have no meaning inside a field: the whole key is
            // refused, so its scan code is never taken for a typed character.
            pc::read_key_byte();
            RefusalBeep();
            continue;
        }
        // The count is checked before the write, so typed never runs past its 33 bytes, even for a
        // wider field.
        if (!KeyFitsClass(c, rules) || n == width || n == kWidestField) {
            RefusalBeep();
            continue;
        }
        PutAt(FieldCharColumn(column, n, phone), row, static_cast<unsigned char>(c));
        typed[n++] = static_cast<unsigned char>(c);
    }

    // Where Enter is let through with nothing typed, it counts as no change and an earlier answer
    // survives, as it does after Esc.
    if (accept && n > 0) {
        answer.assign(reinterpret_cast<const char*>(typed), static_cast<size_t>(n));
        if (static_cast<int>(answer.size()) > max_length) answer.resize(max_length);
    } else if (was_empty) {
        DrawFill(row, column, width, phone);
    }
    pc::set_text_colour(pc::kDarkGrey);
    DrawBrackets(row, column, width, phone);
    // Typing has overwritten the field on screen, so the stored answer, new or old, is drawn again
    // over fresh dots; characters past the width stay stored but are not shown.
    if (!answer.empty()) {
        DrawFill(row, column, width, phone);
        pc::set_text_colour(pc::kCyan);
        for (int i = 0; i < static_cast<int>(answer.size()) && i < width; ++i)
            PutAt(FieldCharColumn(column, i, phone), row, static_cast<unsigned char>(answer[i]));
    }
}

// Waits for a whole key, then erases the message by writing the same text in black. It sets no
// background of its own and relies on the black one that drawing a label leaves.
void ShowIncompleteWarning() {
    pc::move_cursor(kWarningColumn, kWarningRow);
    pc::set_text_colour(pc::kLightRed);
    pc::put_text(kIncompleteText);
    Tone(kWarningHz, kWarningMs);
    DiscardKey();
    pc::move_cursor(kWarningColumn, kWarningRow);
    pc::set_text_colour(pc::kBlack);
    pc::put_text(kIncompleteText);
}

}  // namespace appform
