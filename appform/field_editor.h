// The one-line field editor behind every answer, and the warning the section menus show
// when a section is left with required answers missing.
#pragma once

#include <string>

namespace appform {

constexpr int kPhoneDigits = 10;
constexpr unsigned char kFillDot = 250;

// Edits the answer of the field whose first character stands at column `column` of `row`
// (1-based), `width` characters wide. Letters only, digits only, or both for any printable
// character. `phone` lays ten digits out as (ddd)ddd-dddd; `must_be_full` refuses Enter
// until the field is full. On Enter with text typed the answer becomes that text, cut to
// `max_length`; Esc, or Enter with nothing typed, keeps it.
void EditField(int row, int column, int width, bool allow_letters, bool allow_digits, bool phone,
               bool must_be_full, std::string& answer, int max_length);

// Whether key code `c` may be typed into a field of the class the two flags give.
bool KeyFitsClass(int c, bool allow_letters, bool allow_digits);

// The screen column of character `i` of a field starting at `column`, and its brackets.
int FieldCharColumn(int column, int i, bool phone);
int OpenBracketColumn(int column, bool phone);
int CloseBracketColumn(int column, int width, bool phone);

// The fill of an empty field in light grey, one dot per character position.
void DrawFill(int row, int column, int width, bool phone);

void ShowIncompleteWarning();

}  // namespace appform
