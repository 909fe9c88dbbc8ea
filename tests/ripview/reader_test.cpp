// The script reader: which characters reach the screen and which commands are handed on,
// in what order, for the line ends, escapes and end marks a RIP file can hold.
#include "ripview/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ripview;

namespace {

// What the reader handed on, in order: "[command]" for a command, the character itself
// for text.
std::string Events;

// The brackets show where each command begins and ends, so a command split or joined wrongly
// changes the string.
void OnCommand(const std::string& command) {
    Events += "[" + command + "]";
}
void OnText(uint8_t c) {
    Events += static_cast<char>(c);
}

// Returns a copy of the events, so an earlier result stays intact when the next call clears them.
std::string Play(const std::string& input) {
    Events.clear();
    // The reader's state outlives a read: after a script that ends in a backslash, the next one
    // would otherwise start with an escape pending.
    ResetReader();
    TextFile f;
    TextFromBytes(f, input.data(), input.size());
    ReadRipScript(f, OnCommand, OnText);
    return Events;
}

// A command is handed on at the next bar or at the end of the file, not at its line end. In
// "!|c01|L0000", "hello", "!|R0000" the bar after c01 releases it, hello is written while L0000
// waits, and the bar before R0000 releases L0000.
TEST(ReadRipScript, Table) {
    struct Case {
        const char* name;
        std::string input, events;
    };
    const Case cases[] = {
        {"the last command of the file runs at its end", "!|c0E|L00001010\r\n", "[c0E][L00001010]"},
        {"a text line: the CR is not written, the LF is", "Hi\r\nYo\r\n", "Hi\nYo\n"},
        {"text lines between RIP lines come before the earlier line's last command",
         "!|c01|L0000\r\nhello\r\n!|R0000\r\n", "[c01]hello\n[L0000][R0000]"},
        {"LF-only lines end as CR LF does", "!|c01\n!|L0000\nAB\n", "[c01]AB\n[L0000]"},
        {"a lone CR ends the line and the next character begins the next", "!|c01\r!|L0000\rAB\r",
         "[c01]AB\n[L0000]"},
        {"a file that begins with a lone CR", "\r!|c01\r\n", "\n[c01]"},
        {"LF then CR are two line ends", "ab\n\rcd\r\n", "ab\n\ncd\n"},
        {"an empty file writes one Ctrl-Z", "", "\x1a"},
        {"a Ctrl-Z first is written and reading goes on",
         "\x1a"
         "AB",
         "\x1a"
         "AB"},
        {"a Ctrl-Z after CR LF ends the file", "!|c01\r\n\x1aMETA", "[c01]"},
        {"a Ctrl-Z right after a lone CR ends the file", "!|c01\r\x1aMETA", "[c01]"},
        {"a Ctrl-Z right after an LF ends the file", "ab\n\x1aMETA", "ab\n"},
        {"escaped bar and backslash", "!|@0000a\\|b\\\\c|X0101", "[@0000a|b\\c][X0101]"},
        {"an escape survives an ordinary character", "!|@00\\x|y", "[@00x|y]"},
        {"a backslash at the line end continues the command", "!|L0000\\\r\n1111|c01\r\n",
         "[L00001111][c01]"},
        {"a continued line keeps its column, so its '!' is a command character",
         "!|L00\\\r\n!11\r\n", "[L00!11]"},
        {"'!' past the first column is a command character", "!|c0!1", "[c0!1]"},
        {"'!' past the first column of a text line is text", "a!b\r\n", "a!b\n"},
        {"an empty command runs nothing", "!||c01", "[c01]"},
        {"a text line ending in a lone CR at the file's end", "ab\r", "ab\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Play(c.input), c.events) << c.name;
}

// The same text with its line ends written as CR LF, as LF alone, as CR alone, and mixed
// (CR LF, LF, CR in turn, so that no lone CR stands before a lone LF).
std::string WithLineEnds(const std::string& crlf_text, const std::vector<std::string>& ends) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < crlf_text.size(); ++i) {
        // At the last character this compares only what is left, so it is simply unequal and never
        // reads past the end.
        if (crlf_text.compare(i, 2, "\r\n") == 0) {
            // The ends are taken in turn and start over: "a", "b" and "c" lines with {"\n", "\r",
            // "\r\n"} become "a\nb\rc\r\n".
            out += ends[next++ % ends.size()];
            // Skips the LF of the pair just replaced.
            ++i;
        } else {
            out += crlf_text[i];
        }
    }
    return out;
}

TEST(ReadRipScript, EveryLineEndActsAsCrLf) {
    // Covers blank lines, continued commands, a Ctrl-Z after a line end and a last line without
    // one.
    const std::string texts[] = {
        "!|c0E|L00001010\r\n",
        "Hi\r\nYo\r\n",
        "!|c01|L0000\r\nhello\r\n!|R0000\r\n",
        "\r\n!|c01\r\n\r\n\r\ntext\r\n\r\n!|X0101\r\n",
        "!|L0000\\\r\n1111|c01\r\n!|@00\\\r\n!11|c02\r\n",
        "!|c01\r\n\x1aMETA\r\n",
        "ab\r\n!|c01\r\nab",
    };
    const std::vector<std::vector<std::string>> ends = {
        {"\n"}, {"\r"}, {"\r\n", "\n", "\r"}, {"\n", "\r", "\r\n"}};
    for (const std::string& text : texts) {
        // The CR LF form is the yardstick, so this test shows only that the forms agree; the table
        // above fixes what the right events are.
        const std::string expected = Play(text);
        for (const auto& e : ends) {
            const std::string input = WithLineEnds(text, e);
            // Printed with escapes, as the inputs differ only in control characters.
            EXPECT_EQ(Play(input), expected) << "input: " << ::testing::PrintToString(input);
        }
    }
}

TEST(ReadRipScript, ACommandKeepsAtMost255Characters) {
    // The command has 301 characters with its "@", of which the first 255 are kept: "@" and 254
    // times "x". The rest is dropped up to the next bar, and c01 arrives whole.
    std::string events = Play("!|@" + std::string(300, 'x') + "|c01");
    EXPECT_EQ(events, "[@" + std::string(254, 'x') + "][c01]");
}

TEST(ReadRipScript, StateIsLeftForTheNextPictureToReset) {
    // The input ends in a single backslash with no line end after it, so both the escape and the
    // RIP line are still open.
    Play("!|c01\\");
    EXPECT_TRUE(EscapePending);
    EXPECT_TRUE(InRipLine);
    ResetReader();
    EXPECT_FALSE(EscapePending);
    EXPECT_FALSE(InRipLine);
    // The column must be back at 0, or a "!" that opens the next picture would not count as the
    // first character of its line.
    EXPECT_EQ(ColumnCount, 0);
    EXPECT_TRUE(CommandBuffer.empty());
}

}  // namespace
