/*
 * Runs the form's sections from two tables, so that questions are data and one menu loop serves
 * them all. RunSection looks the section up, draws it where needed, and moves a current item
 * number with the keys; Enter passes the item's field to EditField, which stores the text in the
 * shared AnswerSheet through a member pointer. SectionComplete reads the same members to decide
 * whether the section may be left. Items are reached by number, so a section's numbers must run
 * without a gap from FirstItem to DoneItem.
 */
#include "appform/question_sections.h"

#include <cstring>

#include "appform/colours.h"
#include "appform/field_editor.h"
#include "appform/keys.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace appform {

// Starts with every answer empty; the members of a category that is not chosen stay that way.
AnswerSheetRecord AnswerSheet;

namespace {

using A = AnswerSheetRecord;

// No field is wider than 33 characters, so for these answers the width sets the real limit.
constexpr int kLongAnswer = 255;
constexpr int kShortAnswer = 3;
constexpr int kPostalCodeLength = 6;

// clang-format off
const FieldRecord FieldTable[] = {
    {.FieldId = 1, .Label = "You draw? (ANSi, RiP,...)", .Row = 17, .Column = 29, .Width = 33,
     .Rules = AnyText, .Required = true, .Answer = &A::Draws, .MaxLength = kLongAnswer},
    {.FieldId = 2, .Label = "With wich editor", .Row = 18, .Column = 29, .Width = 33,
     .Rules = AnyText, .Required = true, .Answer = &A::DrawingEditors, .MaxLength = kLongAnswer},
    {.FieldId = 3, .Label = "Style (Violent,...)", .Row = 19, .Column = 29, .Width = 33,
     .Rules = AnyText, .Required = true, .Answer = &A::DrawingStyle, .MaxLength = kLongAnswer},
    {.FieldId = 4, .Label = "Experience (years)", .Row = 20, .Column = 29, .Width = 3,
     .Rules = DigitsOnly, .Required = true, .Answer = &A::ArtistExperience, .MaxLength = kShortAnswer},
    {.FieldId = 5, .Label = "DONE", .Row = 21},
    {.FieldId = 11, .Label = "Do you code Utilities?", .Row = 17, .Column = 29, .Width = 3,
     .Rules = LettersOnly, .Required = true, .Answer = &A::CodesUtilities, .MaxLength = kShortAnswer},
    {.FieldId = 12, .Label = "Do you code Demos?", .Row = 18, .Column = 29, .Width = 3,
     .Rules = LettersOnly, .Required = true, .Answer = &A::CodesDemos, .MaxLength = kShortAnswer},
    {.FieldId = 13, .Label = "In which language(s)?", .Row = 19, .Column = 29, .Width = 33,
     .Rules = AnyText, .Required = true, .Answer = &A::CodeLanguages, .MaxLength = kLongAnswer},
    {.FieldId = 14, .Label = "Experience (years)", .Row = 20, .Column = 29, .Width = 3,
     .Rules = DigitsOnly, .Required = true, .Answer = &A::CoderExperience, .MaxLength = kShortAnswer},
    {.FieldId = 15, .Label = "DONE", .Row = 21},
    {.FieldId = 21, .Label = "How many LD do you do monthly?", .Row = 17, .Column = 35, .Width = 3,
     .Rules = DigitsOnly, .Required = true, .Answer = &A::LongDistancePerMonth, .MaxLength = kShortAnswer},
    {.FieldId = 22, .Label = "Where do you call (Country,...)?", .Row = 18, .Column = 35, .Width = 33,
     .Rules = AnyText, .Required = true, .Answer = &A::CallsIn, .MaxLength = kLongAnswer},
    {.FieldId = 23, .Label = "Modem brand and speed?", .Row = 19, .Column = 35, .Width = 33,
     .Rules = AnyText, .Required = true, .Answer = &A::Modem, .MaxLength = kLongAnswer},
    {.FieldId = 24, .Label = "Experience (years)", .Row = 20, .Column = 35, .Width = 3,
     .Rules = DigitsOnly, .Required = true, .Answer = &A::CourierExperience, .MaxLength = kShortAnswer},
    {.FieldId = 25, .Label = "DONE", .Row = 21},
    {.FieldId = 31, .Label = "Are you a Sysop?", .Row = 17, .Column = 29, .Width = 3,
     .Rules = LettersOnly, .Required = true, .Answer = &A::Sysop, .MaxLength = kShortAnswer},
    {.FieldId = 32, .Label = "BBS name (if any)", .Row = 18, .Column = 29, .Width = 33,
     .Rules = AnyText, .Required = false, .Answer = &A::BbsName, .MaxLength = kLongAnswer},
    {.FieldId = 33, .Label = "BBS # (if any)", .Row = 19, .Column = 31, .Width = kPhoneDigits,
     .Rules = PhoneNumber, .Required = false, .Answer = &A::BbsNumber, .MaxLength = kPhoneDigits},
    {.FieldId = 34, .Label = "Other GFX groups (if any)", .Row = 20, .Column = 29, .Width = 33,
     .Rules = AnyText, .Required = false, .Answer = &A::OtherGroups, .MaxLength = kLongAnswer},
    {.FieldId = 35, .Label = "DONE", .Row = 21},
    {.FieldId = 51, .Label = "Name", .Row = 16, .Column = 29, .Width = 33,
     .Rules = LettersOnly, .Required = true, .Answer = &A::Name, .MaxLength = kLongAnswer},
    {.FieldId = 52, .Label = "Handle", .Row = 17, .Column = 29, .Width = 33,
     .Rules = AnyText, .Required = true, .Answer = &A::Handle, .MaxLength = kLongAnswer},
    {.FieldId = 53, .Label = "Age", .Row = 18, .Column = 29, .Width = 3,
     .Rules = DigitsOnly, .Required = true, .Answer = &A::Age, .MaxLength = kShortAnswer},
    {.FieldId = 54, .Label = "Adress Line #1", .Row = 19, .Column = 29, .Width = 33,
     .Rules = AnyText, .Required = true, .Answer = &A::Address1, .MaxLength = kLongAnswer},
    {.FieldId = 55, .Label = "Adress Line #2", .Row = 20, .Column = 29, .Width = 33,
     .Rules = AnyText, .Required = true, .Answer = &A::Address2, .MaxLength = kLongAnswer},
    {.FieldId = 56, .Label = "Zip/Postal Code", .Row = 21, .Column = 29, .Width = kPostalCodeLength,
     .Rules = FullText, .Required = true, .Answer = &A::PostalCode, .MaxLength = kPostalCodeLength},
    {.FieldId = 57, .Label = "Voice Tel. #", .Row = 22, .Column = 31, .Width = kPhoneDigits,
     .Rules = PhoneNumber, .Required = true, .Answer = &A::VoicePhone, .MaxLength = kPhoneDigits},
    {.FieldId = 58, .Label = "Data Tel. #", .Row = 23, .Column = 31, .Width = kPhoneDigits,
     .Rules = PhoneNumber, .Required = true, .Answer = &A::DataPhone, .MaxLength = kPhoneDigits},
    {.FieldId = 59, .Label = "DONE", .Row = 24},
};
// clang-format on

const SectionRecord SectionTable[] = {
    {1, 5, 26, true, "ARTIST"},  {11, 15, 26, true, "CODER"},  {21, 25, 32, true, "COURRIER"},
    {31, 35, 26, true, nullptr}, {51, 59, 26, false, nullptr},
};

constexpr int kFirstLowerRow = 15;
constexpr int kLowerRowsCells = 9 * 80;  // rows 15 to 23

// Right-aligns the label so that its last character falls on LabelEdge. With an edge of 26, DONE
// starts at 26 + 1 - 4 = 23. The longest courier label has 32 characters against an edge of 32 and
// starts at column 1, so there is no room there for a longer one.
void DrawLabel(const SectionRecord& section, const FieldRecord& item, int colour) {
    pc::set_text_background(pc::kBlack);
    pc::set_text_colour(colour);
    pc::move_cursor(section.LabelEdge + 1 - static_cast<int>(std::strlen(item.Label)), item.Row);
    pc::put_text(item.Label);
}

void PutAt(int column, int row, const char* text) {
    pc::move_cursor(column, row);
    pc::put_text(text);
}

// An empty field at rest: dark grey brackets (and phone mask) around light grey dots.
void DrawEmptyField(const FieldRecord& item) {
    pc::set_text_colour(pc::kDarkGrey);
    // A phone field at column 31 gets its outer brackets at 28 and 44, the round ones at 30 and 34
    // and the dash at 38. EditField redraws just the outer brackets and the digits, so the rest of
    // the mask has to be drawn here.
    if (item.Rules.Phone) {
        PutAt(OpenBracketColumn(item.Column, true), item.Row, "[ (");
        PutAt(item.Column + 3, item.Row, ")");
        PutAt(item.Column + 7, item.Row, "-");
        PutAt(CloseBracketColumn(item.Column, item.Width, true) - 1, item.Row, " ]");
    } else {
        PutAt(OpenBracketColumn(item.Column, false), item.Row, "[");
        PutAt(CloseBracketColumn(item.Column, item.Width, false), item.Row, "]");
    }
    DrawFill(item.Row, item.Column, item.Width, item.Rules.Phone);
}

void DrawSectionBelowLogo(const SectionRecord& section) {
    pc::set_text_colour(pc::kBlack);
    pc::set_text_background(pc::kBlack);
    pc::move_cursor(1, kFirstLowerRow);
    // Writes 9 * 80 = 720 blanks in one run and counts on the output wrapping at column 80. This
    // also removes the category menu from rows 18 to 20.
    for (int i = 0; i < kLowerRowsCells; ++i) pc::put_char(' ');
    for (int id = section.FirstItem; id <= section.DoneItem; ++id) {
        const FieldRecord& item = *FindField(id);
        DrawLabel(section, item, id == section.FirstItem ? pc::kLightCyan : pc::kLightBlue);
        // DONE has no member to store into and so gets no field.
        if (item.Answer) DrawEmptyField(item);
    }
}

// Must not be called for DONE, whose member pointer is null; RunSection deals with Enter on DONE
// in an earlier branch.
void EditItem(const FieldRecord& item) {
    EditField(item.Row, item.Column, item.Width, item.Rules, AnswerSheet.*item.Answer,
              item.MaxLength);
}

}  // namespace

// The enum value is the index, so SectionTable must keep the order of the enumerators.
const SectionRecord& SectionOf(Section section) {
    return SectionTable[section];
}

// Searches the table from the top. The loops here dereference the result unchecked, which holds
// only while every number from a section's first item to its DONE has a row.
const FieldRecord* FindField(int field_id) {
    for (const FieldRecord& item : FieldTable)
        if (item.FieldId == field_id) return &item;
    return nullptr;
}

bool SectionComplete(Section section) {
    const SectionRecord& s = SectionOf(section);
    // Stops short of DONE. Optional answers are passed over, so the general section needs only the
    // Sysop answer.
    for (int id = s.FirstItem; id < s.DoneItem; ++id) {
        const FieldRecord& item = *FindField(id);
        if (item.Required && (AnswerSheet.*item.Answer).empty()) return false;
    }
    return true;
}

void RunSection(Section section) {
    const SectionRecord& s = SectionOf(section);
    if (s.DrawnBelowLogo) {
        // The word is set as the section starts, before its questions are answered. The general
        // section has none and so leaves the chosen category alone.
        if (s.CategoryWord) AnswerSheet.Category.assign(s.CategoryWord, 0, kCategoryMaxLength);
        DrawSectionBelowLogo(s);
    }
    int FieldId = s.FirstItem;
    for (;;) {
        int c = pc::read_key_byte();
        // The current item goes back to its resting colour before the number can change; the label
        // drawn at the end of the turn marks the new one.
        DrawLabel(s, *FindField(FieldId), pc::kLightBlue);
        if (c == pc::kScanDown) {
            ++FieldId;
        } else if (c == pc::kScanUp) {
            --FieldId;
        } else if (c == pc::kCharEsc || (c == pc::kCharEnter && FieldId == s.DoneItem)) {
            // An incomplete section warns and stays on the same item.
            if (SectionComplete(section)) return;
            ShowIncompleteWarning();
        } else if (c == pc::kCharEnter) {
            EditItem(*FindField(FieldId));
        }
        // Wraps before the next lookup, since the numbers just outside a section have no row: in
        // the artist section 5 goes to 6 and so to 1, and 1 goes to 0 and so to 5.
        if (FieldId > s.DoneItem) FieldId = s.FirstItem;
        if (FieldId < s.FirstItem) FieldId = s.DoneItem;
        DrawLabel(s, *FindField(FieldId), FieldId == s.DoneItem ? pc::kWhite : pc::kLightCyan);
    }
}

}  // namespace appform
