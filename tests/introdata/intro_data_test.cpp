// The picture and end text the music intro carries, and what their sources may not hold.
#include "songintro/intro_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "introdata.h"

namespace {

using songintro::ENDTEXT;
using songintro::ENDTEXT_LENGTH;
using songintro::IMAGEDATA;

constexpr int kColumns = 80;

// Cells lie row by row, two bytes each with the character first, so row 1, column 2 is cell 82 and
// its character is byte 164, its attribute byte 165. Nothing checks the range: callers keep rows
// below kImageRows and columns below 80.
uint8_t CharAt(int row, int column) {
    return IMAGEDATA[(row * kColumns + column) * 2];
}

uint8_t AttributeAt(int row, int column) {
    return IMAGEDATA[(row * kColumns + column) * 2 + 1];
}

TEST(IntroPicture, RowsBelowThePictureAreBlank) {
    for (int row = introdata::kPictureRows; row < introdata::kImageRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // ASSERT ends the test at the first wrong cell, so a shifted picture gives one message
            // and not one for each cell.
            ASSERT_EQ(CharAt(row, column), 0x20) << row << "," << column;
            ASSERT_EQ(AttributeAt(row, column), 0x0F) << row << "," << column;
        }
}

TEST(IntroPicture, UsesOnlyTheAllowedAttributes) {
    const std::set<uint8_t> allowed(std::begin(introdata::kPictureAttributes),
                                    std::end(introdata::kPictureAttributes));
    for (int row = 0; row < introdata::kPictureRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            ASSERT_TRUE(allowed.count(AttributeAt(row, column)))
                << row << "," << column << ": " << int(AttributeAt(row, column));
}

// A single-line box on the left around the title and lyrics; block shading on the right.
TEST(IntroPicture, PanelOnTheLeftShadedDrawingOnTheRight) {
    constexpr uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9,
                      kAcross = 0xC4, kDown = 0xB3;
    const int last = introdata::kPictureRows - 1;
    ASSERT_EQ(CharAt(0, 0), kTopLeft);
    // The box has no fixed width. The walk follows the top edge from column 1 and stops at the
    // first cell that is not a horizontal line, which must then be the top right corner; without
    // the column bound it could run on into the next row.
    int right = 1;
    while (right < kColumns && CharAt(0, right) == kAcross) ++right;
    // Fatal, because `right` is the column that the checks below are built on.
    ASSERT_LT(right, kColumns / 2);
    EXPECT_EQ(CharAt(0, right), kTopRight);
    EXPECT_EQ(CharAt(last, 0), kBottomLeft);
    EXPECT_EQ(CharAt(last, right), kBottomRight);
    for (int row = 1; row < last; ++row) {
        EXPECT_EQ(CharAt(row, 0), kDown) << row;
        EXPECT_EQ(CharAt(row, right), kDown) << row;
    }
    std::string panel;
    for (int row = 1; row < last; ++row)
        for (int column = 1; column < right; ++column) panel += char(CharAt(row, column));
    EXPECT_NE(panel.find("C A R R I E R   L O S T"), std::string::npos);
    EXPECT_NE(panel.find("Carrier lost, carrier lost,"), std::string::npos);

    std::set<uint8_t> shades;
    for (int row = 0; row < introdata::kPictureRows; ++row)
        for (int column = right + 1; column < kColumns; ++column)
            shades.insert(CharAt(row, column));
    for (uint8_t shade : {0xB0, 0xB1, 0xB2, 0xDB}) EXPECT_TRUE(shades.count(shade)) << int(shade);
}

// Five lines ended by CR LF, a lone LF, the date, three lone LFs and the '$'.
TEST(IntroEndText, LaidOutForDosOutput) {
    // Checked before the text is copied by this length. It is the same limit read_end_text reports
    // in the last case of the refusals below.
    ASSERT_LE(ENDTEXT_LENGTH, 270u);
    std::string text(reinterpret_cast<const char*>(ENDTEXT), ENDTEXT_LENGTH);
    // The array holds one zero byte more than ENDTEXT_LENGTH counts.
    EXPECT_EQ(ENDTEXT[ENDTEXT_LENGTH], 0);
    ASSERT_EQ(text.back(), '$');
    // DOS prints up to the first '$', so an earlier one would cut the text short.
    EXPECT_EQ(text.find('$'), text.size() - 1);
    size_t at = 0;
    for (int line = 0; line < 5; ++line) {
        size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << line;
        EXPECT_GT(end, at) << line;
        // At most 79 characters: on an 80-column screen an 80th moves the cursor to the next line
        // by itself, and the CR LF would then leave a blank one.
        EXPECT_LT(end - at, 80u) << line;
        EXPECT_EQ(text.substr(at, end - at).find('\n'), std::string::npos) << line;
        at = end + 2;
    }
    EXPECT_EQ(text.substr(0, 12), "Carrier Lost");
    // `at` now stands just past the fifth CR LF, where the lone LF opens the part that has no CR.
    ASSERT_EQ(text[at], '\n');
    size_t date_end = text.find('\n', at + 1);
    ASSERT_NE(date_end, std::string::npos);
    EXPECT_GT(date_end, at + 1);
    EXPECT_EQ(text.find('\r', at), std::string::npos);
    EXPECT_EQ(text.substr(date_end), "\n\n\n$");
}

TEST(IntroDataSources, Refused) {
    const std::string legend = "colour k 01\n";
    // Each section gets one given row and 23 empty ones, the 24 lines the reader asks for, so the
    // row under test is the only fault.
    auto picture = [&](const std::string& row, const std::string& paint_row) {
        std::string out = legend + "picture\n" + row + "\n";
        for (int i = 1; i < 24; ++i) out += "\n";
        out += "paint\n" + paint_row + "\n";
        for (int i = 1; i < 24; ++i) out += "\n";
        return out;
    };
    const std::string lines5 = "a\nb\nc\nd\ne\n";
    struct Case {
        bool is_picture;
        std::string source;
        const char* message;
    };
    // The last case adds up to 297: four lines of 70 with CR LF make 288, "e" with CR LF 3, the
    // lone LF 1, "f" 1, three LFs 3 and the '$' 1. Each line alone is within 79, so only the total
    // is refused.
    const Case cases[] = {
        {true, "colour k 8F\npicture\n", "attribute 8F is not one the picture may use"},
        {true, "colour k 07\npicture\n", "attribute 07"},
        {true, "colour kk 01\npicture\n", "line 1: a legend line is"},
        {true, "picture\n", "no colour lines"},
        {true, legend + "picture\nx\npaint\nk\n", "followed by 24 lines"},
        {true, picture("x", "q"), "column 1: no colour line for 'q'"},
        {true, picture(std::string(81, 'x'), "k"), "more than 80 columns"},
        {true, picture("\xE2\x82\xAC", "k"), "no code page 437 form"},  // the euro sign
        {false, "a\nb\n", "five lines and a date line, 2 lines given"},
        {false, lines5 + "1995\nmore\n", "7 lines given"},
        {false, "a\nb\n$5\nd\ne\nf\n", "text line 3: '$' would end the text"},
        {false, "a\nb\nc\nd\n" + std::string(80, 'e') + "\nf\n", "longer than 79"},
        {false,
         std::string(70, 'a') + "\n" + std::string(70, 'b') + "\n" + std::string(70, 'c') + "\n" +
             std::string(70, 'd') + "\ne\nf\n",
         "the end text takes 297 bytes, at most 270 fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.substr(0, 40));
        std::vector<uint8_t> out;
        std::string error;
        bool ok = c.is_picture ? introdata::read_picture(c.source, &out, &error)
                               : introdata::read_end_text(c.source, &out, &error);
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
