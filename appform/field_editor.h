// The one-line field editor behind every answer, and the warning the section menus show
// when a section is left with required answers missing.
#pragma once

#include <string>

namespace appform {

constexpr int kPhoneDigits = 10;
constexpr unsigned char kFillDot = 250;

// What a field takes: letters only, digits only, or both for any printable character;
// `Phone` lays ten digits out as (ddd)ddd-dddd; `MustBeFull` refuses Enter until the field
// is full.
struct FieldRules {
    bool Letters = false;
    bool Digits = false;
    bool Phone = false;
    bool MustBeFull = false;
};
constexpr FieldRules AnyText{.Letters = true, .Digits = true};
constexpr FieldRules LettersOnly{.Letters = true};
constexpr FieldRules DigitsOnly{.Digits = true};
constexpr FieldRules PhoneNumber{.Digits = true, .Phone = true};
constexpr FieldRules FullText{.Letters = true, .Digits = true, .MustBeFull = true};

// Edits the answer of the field whose first character stands at column `column` of `row`
// (1-based), `width` characters wide, by `rules`. On Enter with text typed the answer
// becomes that text, cut to `max_length`; Esc, or Enter with nothing typed, keeps it.
void EditField(int row, int column, int width, FieldRules rules, std::string& answer,
               int max_length);

// Whether key code `c` may be typed into a field of the class `rules` give.
bool KeyFitsClass(int c, FieldRules rules);

// The screen column of character `i` of a field starting at `column`, and its brackets.
int FieldCharColumn(int column, int i, bool phone);
int OpenBracketColumn(int column, bool phone);
int CloseBracketColumn(int column, int width, bool phone);

// The fill of an empty field in light grey, one dot per character position.
void DrawFill(int row, int column, int width, bool phone);

void ShowIncompleteWarning();

}  // namespace appform
