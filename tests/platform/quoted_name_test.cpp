// Names as messages show them: printable ones as they are, any other in quotes with the
// bytes a terminal would act on escaped.
#include "platform/machine/quoted_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedName, Table) {
    struct Case {
        const char* name;
        // std::string keeps its length, so a row can hold a NUL that would end a plain C string.
        std::string in, out;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\x9b2J"
    // would not mean 9b followed by "2J". Malformed UTF-8 is escaped byte by byte, and so is a
    // well-formed C1 control. Quotes and backslashes are escaped only when something else in the
    // name forces the quotes.
    const Case cases[] = {
        {"a plain name", "art/logo.ans", "art/logo.ans"},
        {"blanks, quotes and backslashes need no quotes", "my \"best\" C:\\ART",
         "my \"best\" C:\\ART"},
        {"printable UTF-8",
         "d\xc3\x86\xe2\x94\xbc.\xe2\x96\xa0"
         "1",
         "d\xc3\x86\xe2\x94\xbc.\xe2\x96\xa0"
         "1"},
        {"a title set by OSC", "\x1b]2;pwned\x07.ans", "\"\\x1b]2;pwned\\a.ans\""},
        {"a line end forging a line", "a.ans\nartpack-render: b.ans: ok",
         "\"a.ans\\nartpack-render: b.ans: ok\""},
        {"carriage return, tab, backspace", "a\rb\tc\bd", "\"a\\rb\\tc\\bd\""},
        {"DEL", "a\x7f", "\"a\\x7f\""},
        {"C1 CSI as UTF-8",
         "a\xc2\x9b"
         "2J",
         "\"a\\xc2\\x9b2J\""},
        {"C1 CSI as a raw byte",
         "a\x9b"
         "2J",
         "\"a\\x9b2J\""},
        {"a sequence cut short", "a\xe2\x94", "\"a\\xe2\\x94\""},
        {"an overlong form", "\xc0\xaf", "\"\\xc0\\xaf\""},
        {"a surrogate", "\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\"\\xf4\\x90\\x80\\x80\""},
        {"quotes and backslashes once quoted", "\"\\\n", "\"\\\"\\\\\\n\""},
        {"NUL inside", std::string("a\0b", 3), "\"a\\x00b\""},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::quoted_name(c.in), c.out) << c.name;
}

// escaped_text adds no quotes and leaves those already there alone, along with backslashes. In the
// second case only the ESC byte changes, into the four characters \x1b.
TEST(QuotedName, TextInQuotesAlreadyIsEscapedAlone) {
    EXPECT_EQ(pc::escaped_text("fast"), "fast");
    EXPECT_EQ(pc::escaped_text("\"a\\b\"\x1b[2J"), "\"a\\b\"\\x1b[2J");
}

}  // namespace
