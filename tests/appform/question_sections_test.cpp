// The section menus: what each section draws, when it may be left, the wrap-around of the
// highlight, and the category menu in front of them.
#include "appform/question_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "appform/program_flow.h"
#include "test_machine.h"

namespace {

using namespace appform_test;
using appform::AnswerSheet;
using appform::AnswerSheetRecord;

constexpr uint8_t kLightCyanOnBlack = 0x0B;
constexpr uint8_t kLightBlueOnBlack = 0x09;
constexpr uint8_t kWhiteOnBlack = 0x0F;
// The high four bits are the background and the low four the text colour: 0x2F is 15, white, on 2,
// green.
constexpr uint8_t kWhiteOnGreen = 0x2F;

// Where a label stands, and its colour.
void ExpectLabel(int field_id, uint8_t attr) {
    // The id must be one that FindField knows, as its result is used without a check.
    const appform::FieldRecord& item = *appform::FindField(field_id);
    // Labels are aligned on the right, and edge is their last column: 32 for ids 21 to 25,
    // otherwise 26. A label of 10 characters ending at 26 starts in column 17.
    const int edge = field_id >= 51 ? 26 : field_id >= 21 && field_id <= 25 ? 32 : 26;
    const int len = static_cast<int>(std::strlen(item.Label));
    EXPECT_EQ(RowText(item.Row, edge + 1 - len, edge), item.Label) << field_id;
    EXPECT_EQ(AttrAt(edge + 1 - len, item.Row), attr) << field_id;
}

struct CompleteCase {
    const char* name;
    appform::Section section;
    // Sets answers on an empty sheet; whatever it does not set stays empty.
    void (*fill)(AnswerSheetRecord&);
    bool complete;
};

// Gives each of the eight personal answers a value, with the postal code and phone numbers at
// their full 6 and 10 characters. The incomplete cases call it and then clear one answer.
void FillPersonal(AnswerSheetRecord& s) {
    s.Name = "A", s.Handle = "B", s.Age = "1", s.Address1 = "C", s.Address2 = "D";
    s.PostalCode = "123456", s.VoicePhone = "1234567890", s.DataPhone = "1234567890";
}

// Misc depends on the sysop answer alone: that one is enough, and the other three together are
// not. For the artist and personal sections, a complete sheet stands against one that lacks a
// single answer, so that a failure points to that answer.
const CompleteCase kComplete[] = {
    {"misc with nothing", appform::MiscSection, [](AnswerSheetRecord&) {}, false},
    {"misc with only the sysop answer", appform::MiscSection,
     [](AnswerSheetRecord& s) { s.Sysop = "Y"; }, true},
    {"misc with all but the sysop answer", appform::MiscSection,
     [](AnswerSheetRecord& s) { s.BbsName = "x", s.BbsNumber = "1234567890", s.OtherGroups = "y"; },
     false},
    {"artist with three of four", appform::ArtistSection,
     [](AnswerSheetRecord& s) { s.Draws = "a", s.DrawingEditors = "b", s.DrawingStyle = "c"; },
     false},
    {"artist with four", appform::ArtistSection,
     [](AnswerSheetRecord& s) {
         s.Draws = "a", s.DrawingEditors = "b", s.DrawingStyle = "c", s.ArtistExperience = "1";
     },
     true},
    {"coder without languages", appform::CoderSection,
     [](AnswerSheetRecord& s) {
         s.CodesUtilities = "Y", s.CodesDemos = "N", s.CoderExperience = "2";
     },
     false},
    {"courier with four", appform::CourierSection,
     [](AnswerSheetRecord& s) {
         s.LongDistancePerMonth = "9", s.CallsIn = "x", s.Modem = "y", s.CourierExperience = "1";
     },
     true},
    {"personal with all eight", appform::PersonalSection, FillPersonal, true},
    {"personal without the second address line", appform::PersonalSection,
     [](AnswerSheetRecord& s) { FillPersonal(s), s.Address2.clear(); }, false},
    {"personal without the data number", appform::PersonalSection,
     [](AnswerSheetRecord& s) { FillPersonal(s), s.DataPhone.clear(); }, false},
};

TEST(Sections, Completeness) {
    for (const CompleteCase& c : kComplete) {
        // The sheet is shared by all the tests and the form code, so answers left by the previous
        // case have to go first.
        AnswerSheet = {};
        c.fill(AnswerSheet);
        EXPECT_EQ(appform::SectionComplete(c.section), c.complete) << c.name;
    }
}

TEST(Sections, MiscDrawsBelowTheLogo) {
    ResetMachine();
    AnswerSheet = {};
    // Played at the section's first wait for a key, so it sees the screen as drawn, before any
    // input.
    Check([] {
        ExpectLabel(31, kLightCyanOnBlack);
        for (int id : {32, 33, 34, 35}) ExpectLabel(id, kLightBlueOnBlack);
        EXPECT_EQ(RowText(17, 28, 32), "[\xfa\xfa\xfa]");
        // The section draws the mask that the field editor leaves out: parentheses in columns 30
        // and 34 and the dash in 38, dark grey, with light grey dots for the digits.
        EXPECT_EQ(RowText(19, 28, 44), "[ (\xfa\xfa\xfa)\xfa\xfa\xfa-\xfa\xfa\xfa\xfa ]");
        EXPECT_EQ(AttrAt(30, 19), 0x08);
        EXPECT_EQ(AttrAt(31, 19), 0x07);
        EXPECT_EQ(RowText(23, 1, 80), std::string(80, ' '));
    });
    // Enter opens the highlighted sysop field, Yes fills its three positions and the second Enter
    // stores it. Esc can then leave, because the section is complete.
    PressKeys({KeyWord("Enter")});
    Type("Yes");
    Press("Enter");
    Press("Esc");
    appform::RunSection(appform::MiscSection);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(AnswerSheet.Sysop, "Yes");
    // Misc is no category, so running it leaves the category word empty.
    EXPECT_EQ(AnswerSheet.Category, "");
    EXPECT_EQ(AnswerSheet.BbsName, "");
}

// Up from the first item highlights DONE, Down from DONE the first item; leaving an
// incomplete section is refused with the warning, by DONE and by Esc alike.
TEST(Sections, WrapAroundAndRefusedLeaving) {
    ResetMachine();
    AnswerSheet = {};
    Press("Up");
    Check([] {
        ExpectLabel(35, kWhiteOnBlack);
        ExpectLabel(31, kLightBlueOnBlack);
    });
    Press("Enter");  // DONE with the sysop question open
    // Column 22 of row 15 is the first cell of the warning; light red means it is showing.
    Check([] { EXPECT_EQ(AttrAt(22, 15), 0x0C); });
    // This key only dismisses the warning. The section keeps running with the answers unchanged.
    Press("Space");
    Check([] {
        EXPECT_EQ(AttrAt(22, 15), 0x00);
        ExpectLabel(35, kWhiteOnBlack);  // the same item stays highlighted
    });
    Press("Down");
    Check([] { ExpectLabel(31, kLightCyanOnBlack); });
    Press("Esc");
    Check([] { EXPECT_EQ(AttrAt(22, 15), 0x0C); });
    Press("Space");
    // The highlight is still on the sysop question. Once N is stored it stays there, so a single
    // Up wraps to DONE, and Enter now leaves because the section is complete.
    Press("Enter");
    Type("N");
    Press("Enter");
    Press("Up");
    Press("Enter");
    appform::RunSection(appform::MiscSection);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(AnswerSheet.Sysop, "N");
}

TEST(Sections, CategorySectionSetsItsWordAndDrawsItsLabels) {
    ResetMachine();
    AnswerSheet = {};
    // All four courier answers are filled beforehand, so that Esc is accepted without any typing.
    AnswerSheet.LongDistancePerMonth = "1", AnswerSheet.CallsIn = "x";
    AnswerSheet.Modem = "y", AnswerSheet.CourierExperience = "2";
    Check([] {
        ExpectLabel(21, kLightCyanOnBlack);
        ExpectLabel(22, kLightBlueOnBlack);
        EXPECT_EQ(CharAt(34, 17), '[');
        EXPECT_EQ(CharAt(38, 17), ']');
    });
    Press("Esc");
    appform::RunSection(appform::CourierSection);
    EXPECT_EQ(StepsLeft(), 0u);
    // The section writes its category word itself, even when nothing is typed in it. The spelling
    // has to match exactly.
    EXPECT_EQ(AnswerSheet.Category, "COURRIER");
}

struct MenuCase {
    const char* name;
    // Up to four keys; unused places are null and are skipped.
    const char* keys[4];
    // ARTIST is on row 18, PROGRAMMER on 19 and COURRIER on 20.
    int highlighted_row;
};

const MenuCase kMenu[] = {
    {"starts on ARTIST", {nullptr}, 18},
    {"Down moves to PROGRAMMER", {"Down"}, 19},
    {"Down from COURRIER wraps to ARTIST", {"Down", "Down", "Down"}, 18},
    {"Up from ARTIST wraps to COURRIER", {"Up"}, 20},
    {"other keys change nothing", {"Down", "Tab", "F1"}, 19},
};

TEST(CategoryMenu, HighlightWrapsAndEscRunsNoSection) {
    for (const MenuCase& c : kMenu) {
        ResetMachine();
        AnswerSheet = {};
        for (const char* key : c.keys)
            if (key) Press(key);
        // Queued after the keys, so it runs when the last of them has been handled. It looks at
        // all three rows, which also catches an old highlight that was not taken back.
        Check([&c] {
            for (int row = 18; row <= 20; ++row)
                EXPECT_EQ(AttrAt(36, row),
                          row == c.highlighted_row ? kWhiteOnGreen : kLightBlueOnBlack)
                    << c.name << " row " << row;
            // The bar is wider than the words: it reaches from column 34 to column 47, and both
            // ends are checked.
            EXPECT_EQ(AttrAt(34, c.highlighted_row), kWhiteOnGreen) << c.name;
            EXPECT_EQ(AttrAt(47, c.highlighted_row), kWhiteOnGreen) << c.name;
        });
        Press("Esc");
        appform::ChooseCategory();
        EXPECT_EQ(StepsLeft(), 0u);
        EXPECT_EQ(AnswerSheet.Category, "") << c.name;
    }
}

}  // namespace
