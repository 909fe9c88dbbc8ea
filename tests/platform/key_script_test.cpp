#include <gtest/gtest.h>

#include "platform/frontend/headless/key_script.h"

namespace {

using Kind = pc::ScriptStep::Kind;

struct Step {
    Kind kind;
    uint16_t word;
    int64_t ms;
    std::string name;
};

struct Case {
    const char* name;
    const char* script;
    std::vector<Step> steps;
};

const Case kCases[] = {
    {"named keys", "key Enter\nkey Esc\nkey F1\nkey PgDn\n",
     {{Kind::Key, 0x1C0D, 0, {}}, {Kind::Key, 0x011B, 0, {}}, {Kind::Key, 0x3B00, 0, {}},
      {Kind::Key, 0x5100, 0, {}}}},
    {"names are case-insensitive", "key enter", {{Kind::Key, 0x1C0D, 0, {}}}},
    {"repeat", "key Down x3", {{Kind::Key, 0x5000, 0, {}}, {Kind::Key, 0x5000, 0, {}},
                               {Kind::Key, 0x5000, 0, {}}}},
    {"quoted character", "key 'P'\nkey 'p'", {{Kind::Key, 0x1950, 0, {}}, {Kind::Key, 0x1970, 0, {}}}},
    {"BIOS word", "key 0x4800", {{Kind::Key, 0x4800, 0, {}}}},
    {"modifiers", "key Alt+'x'\nkey Ctrl+'c'\nkey Shift+F1",
     {{Kind::Key, 0x2D00, 0, {}}, {Kind::Key, 0x2E03, 0, {}}, {Kind::Key, 0x5400, 0, {}}}},
    {"type keeps blanks and '#'", "type a #1",
     {{Kind::Key, 0x1E61, 0, {}}, {Kind::Key, 0x3920, 0, {}}, {Kind::Key, 0x0423, 0, {}},
      {Kind::Key, 0x0231, 0, {}}}},
    {"comments, blank lines and CR LF", "# a comment\r\n\r\n  wait 250 # settle\r\nsnap menu\r\nbreak\r\n",
     {{Kind::Wait, 0, 250, {}}, {Kind::Snap, 0, 0, "menu"}, {Kind::Break, 0, 0, {}}}},
};

TEST(KeyScript, ParsesEveryCommand) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<pc::ScriptStep> steps;
        pc::ScriptError error;
        ASSERT_TRUE(pc::parse_key_script(c.script, &steps, &error)) << error.message;
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].kind, c.steps[i].kind);
            EXPECT_EQ(steps[i].word, c.steps[i].word) << std::hex << steps[i].word;
            EXPECT_EQ(steps[i].wait_ms, c.steps[i].ms);
            EXPECT_EQ(steps[i].name, c.steps[i].name);
        }
    }
}

TEST(KeyScript, NamesTheFirstLineItCannotRead) {
    const std::pair<const char*, int> bad[] = {
        {"key Enter\nkey Banana\n", 2},  {"press Enter", 1},      {"key Down x0", 1},
        {"key Down 3", 1},               {"wait soon", 1},        {"wait -5", 1},
        {"snap ../escape", 1},           {"snap", 1},             {"\n\nkey 0x12345", 3},
        {"break now", 1},                {"key 'ab'", 1},
    };
    for (auto [script, line] : bad) {
        SCOPED_TRACE(script);
        std::vector<pc::ScriptStep> steps;
        pc::ScriptError error;
        EXPECT_FALSE(pc::parse_key_script(script, &steps, &error));
        EXPECT_EQ(error.line, line);
        EXPECT_FALSE(error.message.empty());
    }
}

}  // namespace
