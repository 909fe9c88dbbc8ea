// The field editor's rules: which keys each class takes, Enter, Esc and Backspace, the
// phone mask and the full-field rule, and what the field shows afterwards.
#include "appform/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "test_machine.h"

namespace {

using namespace appform_test;

// Machine time that one refused key costs. The tests count refusals by it: "1a 2" in a digits
// field refuses 'a' and the space, so 2 * 5 = 10 ms must pass.
constexpr double kRefusalMs = 5;

// Every key code of one class, and which of them pass.
struct ClassCase {
    const char* name;
    // The two flags together choose the class: letters alone, digits alone, or both for any
    // printable character.
    bool letters, digits;
    std::vector<int> pass, refuse;
};

// The refused codes include the ones just outside the ranges: '/' and ':' are the neighbours of
// '0' and '9', '@' and '[' of 'A' and 'Z'. Any printable runs from 32 to 127, so 31 and 128 must
// fail.
const ClassCase kClasses[] = {
    {"digits", false, true, {'0', '5', '9'}, {' ', '/', ':', 'a', 'Z', '-', 1, 127, 128, 250}},
    {"letters",
     true,
     false,
     {' ', 'A', 'Z', 'a', 'z'},
     {'0', '9', '@', '[', '`', '{', '-', '.', 1, 127, 0x82}},
    {"any printable",
     true,
     true,
     {' ', '!', '0', 'A', '|', '~', 127},
     {0, 1, 8, 13, 27, 31, 128, 0x82, 255}},
};

TEST(FieldEditor, KeyClasses) {
    for (const ClassCase& c : kClasses) {
        for (int k : c.pass)
            EXPECT_TRUE(appform::KeyFitsClass(k, {.Letters = c.letters, .Digits = c.digits}))
                << c.name << " " << k;
        for (int k : c.refuse)
            EXPECT_FALSE(appform::KeyFitsClass(k, {.Letters = c.letters, .Digits = c.digits}))
                << c.name << " " << k;
    }
}

struct Field {
    int width;
    appform::FieldRules rules;
};
constexpr Field kDigits3{3, appform::DigitsOnly};
constexpr Field kLetters33{33, appform::LettersOnly};
constexpr Field kPrintable33{33, appform::AnyText};
constexpr Field kPhone{10, appform::PhoneNumber};
constexpr Field kPostal{6, appform::FullText};

struct EditCase {
    const char* name;
    Field field;
    std::string before;
    // An inner list goes into the keyboard buffer in one go, and the next one follows only when
    // the editor waits with that buffer empty.
    std::vector<std::vector<uint16_t>> keys;  // steps, each pressed when the editor waits
    std::string after;
    // Keys the editor must turn down, an early Enter included: the first phone case counts 2, the
    // Enter after five digits and the eleventh digit.
    int refusals;
};

std::vector<uint16_t> K(const char* name) {
    return {KeyWord(name)};
}
std::vector<uint16_t> T(const std::string& s) {
    return Typed(s);
}

// The list is built on the first call, so the key lookups behind K and T do not run during static
// initialisation, whose order across source files is not fixed.
const std::vector<EditCase>& EditCases() {
    static const std::vector<EditCase> cases = {
        {"digits take digits only", kDigits3, "", {T("1a 2"), K("Enter")}, "12", 2},
        {"the character past the width is refused",
         kDigits3,
         "",
         {T("1234"), K("Enter")},
         "123",
         1},
        {"letters take letters and spaces",
         kLetters33,
         "",
         {T("Jo Doe3-"), K("Enter")},
         "Jo Doe",
         2},
        {"printable takes 127 and pipes",
         kPrintable33,
         "",
         {T("a|b"), {0x0E7F}, K("Enter")},
         "a|b\x7f",
         0},
        {"printable refuses control codes",
         kPrintable33,
         "",
         {{0x1E01}, T("x"), K("Enter")},
         "x",
         1},
        {"Enter on an empty field stores nothing", kPrintable33, "", {K("Enter")}, "", 0},
        {"Enter with nothing typed keeps the answer", kPrintable33, "old", {K("Enter")}, "old", 0},
        {"Esc keeps the old answer", kPrintable33, "old", {T("new"), K("Esc")}, "old", 0},
        {"Esc on an empty field stores nothing", kPrintable33, "", {T("new"), K("Esc")}, "", 0},
        {"a shorter text replaces the answer whole",
         kPrintable33,
         "Hello",
         {T("Hi"), K("Enter")},
         "Hi",
         0},
        {"Backspace at the first position is refused",
         kPrintable33,
         "",
         {K("Backspace"), T("a"), K("Enter")},
         "a",
         1},
        {"Backspace takes back the last character",
         kPrintable33,
         "",
         {T("ab"), K("Backspace"), T("c"), K("Enter")},
         "ac",
         0},
        {"arrow keys are refused whole",
         kLetters33,
         "",
         {T("a"), K("Up"), T("b"), K("Enter")},
         "ab",
         1},
        {"phone refuses Enter until ten digits",
         kPhone,
         "",
         {T("12345"), K("Enter"), T("678901"), K("Enter")},
         "1234567890",
         2},
        {"phone Esc keeps the number", kPhone, "5145550123", {T("99"), K("Esc")}, "5145550123", 0},
        {"a full-only field refuses Enter until full",
         kPostal,
         "",
         {T("H2X"), K("Enter"), T("1Y4"), K("Enter")},
         "H2X1Y4",
         1},
    };
    return cases;
}

TEST(FieldEditor, EnterEscBackspaceAndClasses) {
    for (const EditCase& c : EditCases()) {
        ResetMachine();
        for (const auto& step : c.keys) PressKeys(step);
        std::string answer = c.before;
        // The machine's clock is virtual and runs on from case to case, so each case measures from
        // its own start.
        const int64_t start = Now();
        appform::EditField(17, 29, c.field.width, c.field.rules, answer, 255);
        EXPECT_EQ(StepsLeft(), 0u);
        EXPECT_EQ(answer, c.after) << c.name;
        // Virtual time makes an exact figure possible: accepted keys must add nothing, and one
        // refusal too many or too few shifts the sum by 5 ms.
        EXPECT_DOUBLE_EQ(ElapsedMs(start), c.refusals * kRefusalMs) << c.name;
    }
}

TEST(FieldEditor, AnswerIsCutToItsMaximumLength) {
    ResetMachine();
    Type("abcdef");
    Press("Enter");
    std::string answer;
    // The width of 33 has room for all six characters, so the cut to "abcd" comes from the last
    // argument, the maximum length of 4.
    appform::EditField(17, 29, 33, appform::AnyText, answer, 4);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(answer, "abcd");
}

// The field at rest: dark grey brackets, the answer in cyan, light grey dots after it.
TEST(FieldEditor, RestingFieldShowsTheAnswer) {
    ResetMachine();
    Type("Jo");
    Press("Enter");
    std::string answer;
    appform::EditField(17, 29, 5, appform::LettersOnly, answer, 255);
    EXPECT_EQ(StepsLeft(), 0u);
    // RowText takes the row first, AttrAt the column first. With the field starting at column 29
    // and 5 wide, the brackets fall on 28 and 34, and column 31 is the first dot after "Jo".
    EXPECT_EQ(RowText(17, 28, 34), "[Jo\xfa\xfa\xfa]");
    EXPECT_EQ(AttrAt(28, 17), 0x08);
    EXPECT_EQ(AttrAt(29, 17), 0x03);
    EXPECT_EQ(AttrAt(31, 17), 0x07);
    EXPECT_EQ(AttrAt(34, 17), 0x08);
}

// While typing: white brackets, typed characters light cyan; Esc on an empty field wipes
// them back to dots.
TEST(FieldEditor, TypingShowsAndEscWipes) {
    ResetMachine();
    Type("ab");
    // Queued between the typing and Esc, so it runs once both letters have been taken. Placed
    // after Esc it would stay unplayed, as the editor returns on that key.
    Check([] {
        EXPECT_EQ(RowText(17, 28, 32), "[ab\xfa]");
        EXPECT_EQ(AttrAt(28, 17), 0x0F);
        EXPECT_EQ(AttrAt(29, 17), 0x0B);
        EXPECT_EQ(AttrAt(31, 17), 0x07);
    });
    Press("Esc");
    std::string answer;
    appform::EditField(17, 29, 3, appform::LettersOnly, answer, 255);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(RowText(17, 28, 32), "[\xfa\xfa\xfa]");
    EXPECT_EQ(answer, "");
}

// The phone layout puts the digits in the three groups of the mask and never draws the
// mask itself.
TEST(FieldEditor, PhoneDigitsGoIntoTheMaskGroups) {
    ResetMachine();
    Type("5145550123");
    Press("Enter");
    std::string answer;
    appform::EditField(22, 31, 10, appform::PhoneNumber, answer, 10);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(answer, "5145550123");
    // The phone layout puts its opening bracket three columns before the start column 31, not one
    // as in the other fields.
    EXPECT_EQ(CharAt(28, 22), '[');
    EXPECT_EQ(RowText(22, 31, 33), "514");
    EXPECT_EQ(RowText(22, 35, 37), "555");
    EXPECT_EQ(RowText(22, 39, 42), "0123");
    EXPECT_EQ(CharAt(44, 22), ']');
    for (int x : {29, 30, 34, 38, 43}) EXPECT_EQ(CharAt(x, 22), ' ') << x;  // left to the caller
}

TEST(FieldEditor, IncompleteWarningShowsBeepsAndIsErased) {
    ResetMachine();
    const std::string text = "INCOMPLETE...PLEASE FILL ALL EMPTY SPACE(S)";
    const int64_t start = Now();
    Check([&] {
        EXPECT_EQ(RowText(15, 22, 21 + static_cast<int>(text.size())), text);
        EXPECT_EQ(AttrAt(22, 15), 0x0C);
        // The check plays at the first wait for a key, so the 15 ms are spent before the warning
        // starts waiting.
        EXPECT_DOUBLE_EQ(ElapsedMs(start), 15);
    });
    Press("Down");  // an extended key is taken whole
    appform::ShowIncompleteWarning();
    EXPECT_EQ(StepsLeft(), 0u);
    // Attribute 0 is black on black, which hides whatever character is left in the cell.
    EXPECT_EQ(AttrAt(22, 15), 0x00);
    EXPECT_FALSE(pc::key_waiting());  // the scan code went with it
}

}  // namespace
