/*
 * Runs the question sections from two tables. SectionTable gives a section its range of item
 * numbers, FieldTable gives an item its place, rules and member of AnswerSheet, and RunSection
 * walks the range, handing a chosen item to EditField, which stores the answer through the member
 * pointer. The numbers in a range must follow one another without a gap, because the section code
 * looks them up one by one and relies on finding them.
 */
#include "appform/question_sections.h"

#include <cstring>

#include "appform/colours.h"
#include "appform/field_editor.h"
#include "appform/keys.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace appform {

// Starts with empty strings, which SectionComplete reads as unanswered. The sections fill it, and
// the application writer reads it after the last one.
AnswerSheetRecord AnswerSheet;

namespace {

using A = AnswerSheetRecord;

constexpr int kLongAnswer = 255;
constexpr int kShortAnswer = 3;
constexpr int kPostalCodeLength = 6;

// Names for the flag columns of FieldTable, so a row reads in the order letters, digits, phone,
// full, required.
constexpr bool Letters = true, Digits = true, Phone = true, Full = true, Required = true;
constexpr bool No = false;

// clang-format off
const FieldRecord FieldTable[] = {
    {1, "You draw? (ANSi, RiP,...)", 17, 29, 33, Letters, Digits, No, No, Required, &A::Draws, kLongAnswer},
    {2, "With wich editor", 18, 29, 33, Letters, Digits, No, No, Required, &A::DrawingEditors, kLongAnswer},
    {3, "Style (Violent,...)", 19, 29, 33, Letters, Digits, No, No, Required, &A::DrawingStyle, kLongAnswer},
    {4, "Experience (years)", 20, 29, 3, No, Digits, No, No, Required, &A::ArtistExperience, kShortAnswer},
    {5, "DONE", 21, 0, 0, No, No, No, No, No, nullptr, 0},
    {11, "Do you code Utilities?", 17, 29, 3, Letters, No, No, No, Required, &A::CodesUtilities, kShortAnswer},
    {12, "Do you code Demos?", 18, 29, 3, Letters, No, No, No, Required, &A::CodesDemos, kShortAnswer},
    {13, "In which language(s)?", 19, 29, 33, Letters, Digits, No, No, Required, &A::CodeLanguages, kLongAnswer},
    {14, "Experience (years)", 20, 29, 3, No, Digits, No, No, Required, &A::CoderExperience, kShortAnswer},
    {15, "DONE", 21, 0, 0, No, No, No, No, No, nullptr, 0},
    {21, "How many LD do you do monthly?", 17, 35, 3, No, Digits, No, No, Required, &A::LongDistancePerMonth, kShortAnswer},
    {22, "Where do you call (Country,...)?", 18, 35, 33, Letters, Digits, No, No, Required, &A::CallsIn, kLongAnswer},
    {23, "Modem brand and speed?", 19, 35, 33, Letters, Digits, No, No, Required, &A::Modem, kLongAnswer},
    {24, "Experience (years)", 20, 35, 3, No, Digits, No, No, Required, &A::CourierExperience, kShortAnswer},
    {25, "DONE", 21, 0, 0, No, No, No, No, No, nullptr, 0},
    {31, "Are you a Sysop?", 17, 29, 3, Letters, No, No, No, Required, &A::Sysop, kShortAnswer},
    {32, "BBS name (if any)", 18, 29, 33, Letters, Digits, No, No, No, &A::BbsName, kLongAnswer},
    {33, "BBS # (if any)", 19, 31, kPhoneDigits, No, Digits, Phone, No, No, &A::BbsNumber, kPhoneDigits},
    {34, "Other GFX groups (if any)", 20, 29, 33, Letters, Digits, No, No, No, &A::OtherGroups, kLongAnswer},
    {35, "DONE", 21, 0, 0, No, No, No, No, No, nullptr, 0},
    {51, "Name", 16, 29, 33, Letters, No, No, No, Required, &A::Name, kLongAnswer},
    {52, "Handle", 17, 29, 33, Letters, Digits, No, No, Required, &A::Handle, kLongAnswer},
    {53, "Age", 18, 29, 3, No, Digits, No, No, Required, &A::Age, kShortAnswer},
    {54, "Adress Line #1", 19, 29, 33, Letters, Digits, No, No, Required, &A::Address1, kLongAnswer},
    {55, "Adress Line #2", 20, 29, 33, Letters, Digits, No, No, Required, &A::Address2, kLongAnswer},
    {56, "Zip/Postal Code", 21, 29, kPostalCodeLength, Letters, Digits, No, Full, Required, &A::PostalCode, kPostalCodeLength},
    {57, "Voice Tel. #", 22, 31, kPhoneDigits, No, Digits, Phone, No, Required, &A::VoicePhone, kPhoneDigits},
    {58, "Data Tel. #", 23, 31, kPhoneDigits, No, Digits, Phone, No, Required, &A::DataPhone, kPhoneDigits},
    {59, "DONE", 24, 0, 0, No, No, No, No, No, nullptr, 0},
};
// clang-format on

const SectionRecord SectionTable[] = {
    {1, 5, 26, true, "ARTIST"},  {11, 15, 26, true, "CODER"},  {21, 25, 32, true, "COURRIER"},
    {31, 35, 26, true, nullptr}, {51, 59, 26, false, nullptr},
};

constexpr int kFirstLowerRow = 15;
// Rows 1 to 14 with the logo stay untouched. The sections drawn here use rows 17 to 21.
constexpr int kLowerRowsCells = 9 * 80;  // rows 15 to 23

void DrawLabel(const SectionRecord& section, const FieldRecord& item, int colour) {
    pc::set_text_background(pc::kBlack);
    pc::set_text_colour(colour);
    // Right-aligns the label on the edge: "Handle" with edge 26 starts at 26 + 1 - 6 = 21. The
    // longest courier label has 32 characters with edge 32 and starts at column 1, so there is no
    // room for a longer one.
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
    if (item.PhoneLayout) {
        PutAt(OpenBracketColumn(item.Column, true), item.Row, "[ (");
        // Offsets 3 and 7 are the two columns the digit positions in kPhoneOffsets leave free; at
        // column 31 the marks fall on 34 and 38.
        PutAt(item.Column + 3, item.Row, ")");
        PutAt(item.Column + 7, item.Row, "-");
        PutAt(CloseBracketColumn(item.Column, item.Width, true) - 1, item.Row, " ]");
    } else {
        PutAt(OpenBracketColumn(item.Column, false), item.Row, "[");
        PutAt(CloseBracketColumn(item.Column, item.Width, false), item.Row, "]");
    }
    // Comes last because it changes the text colour the brackets need.
    DrawFill(item.Row, item.Column, item.Width, item.PhoneLayout);
}

void DrawSectionBelowLogo(const SectionRecord& section) {
    pc::set_text_colour(pc::kBlack);
    pc::set_text_background(pc::kBlack);
    pc::move_cursor(1, kFirstLowerRow);
    for (int i = 0; i < kLowerRowsCells; ++i) pc::put_char(' ');
    for (int id = section.FirstItem; id <= section.DoneItem; ++id) {
        const FieldRecord& item = *FindField(id);
        DrawLabel(section, item, id == section.FirstItem ? pc::kLightCyan : pc::kLightBlue);
        if (item.Answer) DrawEmptyField(item);
    }
}

// Not for "DONE", whose member pointer is null; RunSection deals with Enter on that item before it
// gets here.
void EditItem(const FieldRecord& item) {
    EditField(item.Row, item.Column, item.Width, item.AllowLetters, item.AllowDigits,
              item.PhoneLayout, item.MustBeFull, AnswerSheet.*item.Answer, item.MaxLength);
}

}  // namespace

// The enum value is the index, so the rows of SectionTable must stand in the order of the Section
// enumerators.
const SectionRecord& SectionOf(Section section) {
    return SectionTable[section];
}

// Searches by number because the numbers have gaps between sections and are no index. The pointer
// leads into the static table and stays valid for the whole run.
const FieldRecord* FindField(int field_id) {
    for (const FieldRecord& item : FieldTable)
        if (item.FieldId == field_id) return &item;
    return nullptr;
}

bool SectionComplete(Section section) {
    const SectionRecord& s = SectionOf(section);
    // Stops short of "DONE", which has no answer to look at. In the miscellaneous section the
    // Sysop question alone can hold this up, as the other three are optional.
    for (int id = s.FirstItem; id < s.DoneItem; ++id) {
        const FieldRecord& item = *FindField(id);
        if (item.Required && (AnswerSheet.*item.Answer).empty()) return false;
    }
    return true;
}

void RunSection(Section section) {
    const SectionRecord& s = SectionOf(section);
    if (s.DrawnBelowLogo) {
        // The category is set as the section opens, before anything is answered. The miscellaneous
        // section has no word and leaves the earlier choice alone.
        if (s.CategoryWord) AnswerSheet.Category.assign(s.CategoryWord, 0, kCategoryMaxLength);
        DrawSectionBelowLogo(s);
    }
    int FieldId = s.FirstItem;
    for (;;) {
        int c = pc::read_key_byte();
        DrawLabel(s, *FindField(FieldId), pc::kLightBlue);
        if (c == pc::kScanDown) {
            ++FieldId;
        } else if (c == pc::kScanUp) {
            --FieldId;
        } else if (c == pc::kCharEsc || (c == pc::kCharEnter && FieldId == s.DoneItem)) {
            if (SectionComplete(section)) return;
            ShowIncompleteWarning();
        } else if (c == pc::kCharEnter) {
            EditItem(*FindField(FieldId));
        }
        // Wraps within the section: down from 35 gives 36 and then 31, up from 31 gives 30 and
        // then 35. This must come before the label is drawn, as FindField has no item for 36 or
        // 30.
        if (FieldId > s.DoneItem) FieldId = s.FirstItem;
        if (FieldId < s.FirstItem) FieldId = s.DoneItem;
        DrawLabel(s, *FindField(FieldId), FieldId == s.DoneItem ? pc::kWhite : pc::kLightCyan);
    }
}

}  // namespace appform
