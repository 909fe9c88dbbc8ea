/*
 * Puts key words into the machine's buffer first and then reads them back, byte by byte, as whole
 * words or as an edited line. The buffer is shared, so each case has to use up the keys it pushed
 * or the next one would read them.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/machine/machine.h"
#include "platform/video.h"

namespace {

// The keys are in the buffer before the program asks, as if typed ahead.
void type_ahead(std::initializer_list<uint16_t> words) {
    for (uint16_t w : words) pc::machine().push_key(w);
}

// A low byte of 0, as in kUp and kF1, marks an extended key that has no character.
constexpr uint16_t kEnter = 0x1C0D, kBackspace = 0x0E08, kUp = 0x4800, kF1 = 0x3B00;

// An extended key takes two reads, 0 and then the scan code: kUp gives 0, 0x48.
TEST(Keyboard, TheByteWiseReaderSplitsExtendedKeys) {
    type_ahead({0x1E61, kUp, kF1, kEnter});
    EXPECT_TRUE(pc::key_waiting());
    EXPECT_TRUE(pc::key_waiting());  // the test leaves the key in the buffer
    EXPECT_EQ(pc::read_key_byte(), 'a');
    EXPECT_EQ(pc::read_key_byte(), 0);
    EXPECT_TRUE(pc::key_waiting());  // the scan code is still to come
    EXPECT_EQ(pc::read_key_byte(), 0x48);
    EXPECT_EQ(pc::read_key_byte(), 0);
    EXPECT_EQ(pc::read_key_byte(), 0x3B);
    EXPECT_EQ(pc::get_key(), kEnter);
    pc::machine().break_ends_program = false;
}

// The capacity includes the ending zero: with 4, "abc" fits and the 'd' is dropped without an
// echo.
TEST(Keyboard, LineInputKeepsToItsCapacityAndEchoes) {
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        int capacity;
        std::string line;
        std::string echo;
    };
    const Case cases[] = {
        {"Enter ends", {0x1E61, 0x3062, kEnter}, 10, "ab", "ab"},
        {"capacity - 1 characters", {0x1E61, 0x3062, 0x2E63, 0x2064, kEnter}, 4, "abc", "abc"},
        {"Backspace erases", {0x1E61, 0x3062, kBackspace, 0x2E63, kEnter}, 10, "ac", "ac"},
        {"Backspace at the start does nothing", {kBackspace, 0x1E61, kEnter}, 10, "a", "a"},
        {"extended keys are ignored", {kUp, 0x1E61, kEnter}, 10, "a", "a"},
        {"capacity 1 takes nothing", {0x1E61, kEnter}, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pc::set_video_mode(0x03);
        pc::text_window(1, 1, 80, 25);
        for (uint16_t w : c.keys) pc::machine().push_key(w);
        char buffer[16];
        EXPECT_EQ(pc::read_line(buffer, c.capacity), static_cast<int>(c.line.size()));
        EXPECT_EQ(std::string(buffer), c.line);
        std::string shown;
        // Reads one column past the echo, where a dropped or erased character would show.
        for (int x = 1; x <= static_cast<int>(c.echo.size()) + 1; ++x)
            shown += static_cast<char>(pc::read_cell(x, 1) & 0xFF);
        EXPECT_EQ(shown, c.echo + " ");
        EXPECT_EQ(pc::cursor_column(), 1);  // Enter echoes a carriage return
    }
}

}  // namespace
