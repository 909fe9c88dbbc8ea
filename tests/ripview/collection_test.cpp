// The group's collection as it ships: every listed picture is there, and together the
// pictures use every drawing command, every font in both directions, icons that exist and
// text lines between RIP lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "ripview/args.h"
#include "ripview/reader.h"

using namespace ripview;

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(SOURCE_DIR) / "data" / "ripview";

// These four gather what the callbacks see over all pictures and are not cleared between files, as
// the checks concern the collection as a whole.
std::set<std::string> Commands;
std::set<std::pair<int, int>> FontsUsed;  // font, direction
std::set<std::string> IconsNamed;
bool TextSeen = false;

void OnCommand(const std::string& s) {
    // Commands starting with '1' are told apart by their second letter, so "1C" stays distinct
    // from "C".
    Commands.insert(s == "*" ? s : s[0] == '1' ? s.substr(0, 2) : s.substr(0, 1));
    if (s[0] == 'Y') FontsUsed.insert({ArgAt(s, 2, 2), ArgAt(s, 4, 2)});
    // The icon name follows 11 characters: "1I", two coordinates of two digits and five more
    // digits.
    if (s.rfind("1I", 0) == 0 && s.size() > 11) IconsNamed.insert(s.substr(11));
}

void OnText(uint8_t c) {
    // Spaces, control characters and the Ctrl-Z end mark do not count as text.
    if (c > ' ' && c != 26) TextSeen = true;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(Collection, EveryListedPictureIsThere) {
    std::ifstream list(kData / "collection.txt");
    int entries = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::string name = line.substr(0, line.find('\t'));
        if (name.find('.') == std::string::npos) name += ".RIP";
        EXPECT_TRUE(fs::exists(kData / name)) << name;
        // What follows the tab is the description. In a line without a tab the unsigned arithmetic
        // wraps round to the length of the whole line.
        EXPECT_LE(line.size() - line.find('\t') - 1, 33u) << "a description fits the panel";
        ++entries;
    }
    EXPECT_GE(entries, 8);
}

TEST(Collection, ThePicturesUseEveryCommand) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(kData)) {
        if (entry.path().extension() != ".RIP") continue;
        ++pictures;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string data = bytes.str();
        EXPECT_NE(data.find("\r\n"), std::string::npos) << entry.path() << " has CR LF lines";
        // Keeps what the reader remembers of one picture from affecting the next.
        ResetReader();
        TextFile f;
        TextFromBytes(f, data.data(), data.size());
        ReadRipScript(f, OnCommand, OnText);
    }
    EXPECT_GE(pictures, 8);
    // Case matters: 'c' and 'C' are different commands.
    const std::set<std::string> all = {"*", "W", "S", "E", "v", "c", "Y",  "s",  "Q",  "a", "@",
                                       "F", "C", "A", "I", "i", "O", "V",  "o",  "L",  "R", "B",
                                       "P", "p", "l", "X", "=", "Z", "1C", "1P", "1I", "1G"};
    for (const std::string& command : all) EXPECT_TRUE(Commands.count(command)) << command;
    for (int font = 0; font <= 9; ++font) {
        for (int direction = 0; direction <= 1; ++direction) {
            EXPECT_TRUE(FontsUsed.count({font, direction})) << font << "/" << direction;
        }
    }
    EXPECT_TRUE(TextSeen) << "a text line between RIP lines";
    for (const std::string& icon : IconsNamed) {
        // An icon named "t.icn" in a picture is looked up as "T.icon".
        std::string stem = Upper(icon.substr(0, icon.find('.')));
        EXPECT_TRUE(fs::exists(kData / (stem + ".icon"))) << icon;
    }
    // Without this the loop above would pass when no icon was named at all.
    EXPECT_FALSE(IconsNamed.empty());
}

}  // namespace
