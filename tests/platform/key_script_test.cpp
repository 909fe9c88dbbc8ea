/*
 * Checks the parser that turns a key script into steps and the reader that loads a script from
 * disk. One table pairs scripts with the exact steps they must give, another pairs broken scripts
 * with the line to be blamed. The last test builds real files, a folder and a pipe in a temporary
 * directory and reads each by its path.
 */
#include "platform/frontend/headless/key_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using Kind = pc::ScriptStep::Kind;

// The step a script line should give. A Key uses word and times, a Wait uses ms, and Type and Snap
// put their text in name; fields a kind does not use must stay 0 or empty, as they are compared
// too.
struct Step {
    Kind kind;
    uint16_t word;
    int64_t ms;
    std::string name;
    int times = 1;
};

struct Case {
    const char* name;
    const char* script;
    std::vector<Step> steps;
};

// A key's word has the scan code in its high byte and the character in its low byte. 'P' and 'p'
// share scan code 0x19 and differ only in 0x50 and 0x70, while F1 has no character and ends in 00.
// A '#' starts a comment after wait but is plain text after type.
const Case kCases[] = {
    {"named keys",
     "key Enter\nkey Esc\nkey F1\nkey PgDn\n",
     {{Kind::Key, 0x1C0D, 0, {}},
      {Kind::Key, 0x011B, 0, {}},
      {Kind::Key, 0x3B00, 0, {}},
      {Kind::Key, 0x5100, 0, {}}}},
    {"names are case-insensitive", "key enter", {{Kind::Key, 0x1C0D, 0, {}}}},
    {"repeat", "key Down x3", {{Kind::Key, 0x5000, 0, {}, 3}}},
    {"quoted character",
     "key 'P'\nkey 'p'",
     {{Kind::Key, 0x1950, 0, {}}, {Kind::Key, 0x1970, 0, {}}}},
    {"BIOS word", "key 0x4800", {{Kind::Key, 0x4800, 0, {}}}},
    {"modifiers",
     "key Alt+'x'\nkey Ctrl+'c'\nkey Shift+F1",
     {{Kind::Key, 0x2D00, 0, {}}, {Kind::Key, 0x2E03, 0, {}}, {Kind::Key, 0x5400, 0, {}}}},
    {"type keeps blanks and '#'", "type a #1", {{Kind::Type, 0, 0, "a #1"}}},
    {"type without text types nothing", "type", {}},
    {"comments, blank lines and CR LF",
     "# a comment\r\n\r\n  wait 250 # settle\r\nsnap menu\r\nbreak\r\n",
     {{Kind::Wait, 0, 250, {}}, {Kind::Snap, 0, 0, "menu"}, {Kind::Break, 0, 0, {}}}},
};

TEST(KeyScript, ParsesEveryCommand) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<pc::ScriptStep> steps;
        pc::ScriptError error;
        ASSERT_TRUE(pc::parse_key_script(c.script, &steps, &error)) << error.message;
        // The count must match before the loop, which uses one index for both lists.
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].kind, c.steps[i].kind);
            EXPECT_EQ(steps[i].word, c.steps[i].word) << std::hex << steps[i].word;
            EXPECT_EQ(steps[i].wait_ms, c.steps[i].ms);
            EXPECT_EQ(steps[i].name, c.steps[i].name);
            EXPECT_EQ(steps[i].times, c.steps[i].times);
        }
    }
}

// A script of the largest repeats, or one long typed line, is a step a line: a 10 MB
// script of "x100000" lines would otherwise be tens of thousands of millions of steps.
TEST(KeyScript, RepeatsAndTextsStayOneStepALine) {
    std::string script;
    for (int i = 0; i < 100; ++i) script += "key Down x100000\n";
    script += "type " + std::string(100000, 'a') + "\n";
    std::vector<pc::ScriptStep> steps;
    pc::ScriptError error;
    ASSERT_TRUE(pc::parse_key_script(script, &steps, &error)) << error.message;
    // One step for each of the 100 key lines and one for the typed text. Written out singly, they
    // would be 10,100,000 key presses.
    ASSERT_EQ(steps.size(), 101u);
    EXPECT_EQ(steps.front().times, 100000);
    EXPECT_EQ(steps.back().kind, Kind::Type);
    EXPECT_EQ(steps.back().name.size(), 100000u);
}

TEST(KeyScript, NamesTheFirstLineItCannotRead) {
    const std::pair<const char*, int> bad[] = {
        {"key Enter\nkey Banana\n", 2},
        {"press Enter", 1},
        {"key Down x0", 1},
        {"key Down 3", 1},
        {"wait soon", 1},
        {"wait -5", 1},
        {"snap ../escape", 1},
        {"snap", 1},
        {"\n\nkey 0x12345", 3},
        {"break now", 1},
        {"key 'ab'", 1},
        {"wait 99999999999999", 1},
        {"wait 86400000\nwait 1", 2},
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

// Scripts up to the limit are read whole; larger ones, folders, devices and pipes are
// refused with a message naming the file, without reading them.
TEST(KeyScript, ReadsOnlyRegularFilesUpToTheLimit) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("key-script-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "keys.txt") << "key Enter\n";
    for (const char* name : {"limit", "over"}) std::ofstream(dir / name) << "";
    // Resizing sets the length without writing the contents, so the test need not produce 64 MiB
    // of data itself.
    fs::resize_file(dir / "limit", pc::kMostScriptBytes);
    fs::resize_file(dir / "over", pc::kMostScriptBytes + 1);
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. The
    // reader therefore has to check the file type before it opens the path, or the test would
    // hang.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        bool read;
        const char* message;
    };
    const Case cases[] = {
        {dir / "keys.txt", true, ""},
        {dir / "limit", true, ""},
        {dir / "over", false, "is larger than 64 MiB"},
        {dir / "folder", false, "is not a regular file"},
        {"/dev/zero", false, "is not a regular file"},
        {dir / "pipe", false, "is not a regular file"},
        {dir / "missing", false, "cannot read the key script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text, message;
        EXPECT_EQ(pc::read_key_script(c.path, &text, &message), c.read) << message;
        if (c.read) {
            EXPECT_EQ(text.size(), fs::file_size(c.path));
        } else {
            // A refused script must leave no partial text behind for a caller to run.
            EXPECT_TRUE(text.empty());
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_NE(message.find(c.path.string()), std::string::npos) << message;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
