// The application text, byte for byte.
#include "appform/application_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "answer_sheets.h"

namespace {

using namespace appform_test;

// Read in binary so that the CR LF pairs reach the comparison unchanged. A file that cannot be
// opened gives an empty string, which WholeFiles catches.
std::string Expected(const std::string& name) {
    std::ifstream in(std::string(SOURCE_DIR) + "/tests/appform/expected/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The sheet is held as a function and built only when its case runs.
struct FileCase {
    const char* file;
    appform::AnswerSheetRecord (*sheet)();
};

const FileCase kFiles[] = {
    {"artist.txt", ArtistSheet},
    {"coder.txt", CoderSheet},
    {"courier.txt", CourierSheet},
    {"esc.txt", EscSheet},
};

TEST(ApplicationText, WholeFiles) {
    for (const FileCase& c : kFiles) {
        const std::string expected = Expected(c.file);
        ASSERT_FALSE(expected.empty()) << c.file;
        EXPECT_EQ(appform::ApplicationText(c.sheet()), expected) << c.file;
    }
}

// Asks for CR LF on both sides, so a match is a whole line and not part of a longer one. The first
// line of a text never matches, having no line end before it.
bool HasLine(const std::string& text, const std::string& line) {
    return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST(ApplicationText, BbsNumberIsWrittenInItsThreePieces) {
    auto s = EscSheet();
    s.BbsNumber = "1234567890";
    // The digits split 3, 3 and 4. In |12123 the colour code is |12 and the digits are 123.
    EXPECT_TRUE(HasLine(appform::ApplicationText(s),
                        "|04BBS Number      |08: (|12123|08)|12456|08-|127890"));
}

// With no BBS name, number or groups the misc block is title, rule, sysop line, CR line;
// without a category the file ends there.
TEST(ApplicationText, MiscBlockWithNoOptionalAnswers) {
    const std::string text = appform::ApplicationText(EscSheet());
    const std::string tail = "|10Misc Informations\r\n|02" + std::string(17, '\xC4') +
                             "\r\n|04Sysop?          |08:|12 n\r\n\r\r\n";
    // Stops the test when the text is too short; otherwise the unsigned subtraction below would
    // wrap and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(ApplicationText, AnswersAreWrittenAsTyped) {
    auto s = EscSheet();
    s.Address2 = "|07 pipes | stay ";
    s.Age = "17";
    const std::string text = appform::ApplicationText(s);
    EXPECT_TRUE(HasLine(text, "|04         |12 |07 pipes | stay "));
    EXPECT_TRUE(HasLine(text, "|04Age     |08:|12 17"));
}

TEST(ApplicationText, UnknownCategoryWritesNoBlock) {
    auto s = EscSheet();
    // The match is exact: in lower case the word selects no category, so the text equals that of
    // the unchanged sheet.
    s.Category = "artist";
    EXPECT_EQ(appform::ApplicationText(s), appform::ApplicationText(EscSheet()));
}

}  // namespace
