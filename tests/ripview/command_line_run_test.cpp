// "ripview FILE" shows that one picture and ends after a key; "ripview FOLDER" runs there;
// the pack's collection, pictures and icons are found beside the program where the
// current folder has none of them.
#include <gtest/gtest.h>

#include <filesystem>

#include "viewer_run.h"

namespace ripview_test {
namespace {

namespace fs = std::filesystem;

// A picture that loads an icon: a bar of colour 4, then ICON.ICN at (100, 100).
const std::string kWithIcon = "!|S0104|B00000A0A|1I2S2S00000ICON.ICN\r\n";

// An 8 x 2 icon of colour 12 in the stored-image layout.
std::string Icon() {
    std::string icon = {7, 0, 1, 0};
    for (int row = 0; row < 2; ++row) icon += std::string("\xff\xff\x00\x00", 4);
    return icon + std::string(2, '\0');
}

using CommandLineRun = ViewerRun;

TEST_F(CommandLineRun, OnePictureThenAKeyEndsTheProgram) {
    fs::create_directories(dir_ / "art");
    WriteFile("art/Long Name.rip", kWithIcon);
    WriteFile("art/ICON.ICN", Icon());
    Outcome one = Play("snap picture\nkey Space\n", {(dir_ / "art/Long Name.rip").string()});
    EXPECT_EQ(one.status, 1) << one.err;
    EXPECT_EQ(Text(Snap("exit"), 2, 1, 5), "v1.22") << "the closing banner";
    const std::vector<int> picture = Picture("picture");
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(At(picture, 5, 5), 4) << "the bar";
    EXPECT_EQ(At(picture, 100, 100), 12) << "the icon from the picture's folder";

    // The same picture through the menu of that folder's files.
    WriteFile("art/KOLTRIP.DAT", CollectionFile({}));
    Outcome listed =
        Play("key F3\nkey Enter\nsnap listed\nkey Space\nkey Esc\n", {(dir_ / "art").string()});
    EXPECT_EQ(listed.status, 1) << listed.err;
    EXPECT_EQ(Picture("listed"), picture);
}

TEST_F(CommandLineRun, TheCollectionBesideTheProgramUnlessTheFolderHasItsOwn) {
    program_ = test_support::pack_program("ripview");
    Outcome pack = Play("snap menu\nkey Esc\n");
    EXPECT_EQ(pack.status, 1) << pack.err;
    EXPECT_EQ(Text(Snap("menu"), 17, 16, 8), "KOLTLOGO") << "the pack's own collection";

    // A collection of the folder's own, whose second picture is the pack's.
    WriteFile("KOLTRIP.DAT", CollectionFile({{"MINE", "my own"}, {"SUNSET", "the pack's"}}));
    WriteFile("MINE.RIP", kWithIcon);
    WriteFile("ICON.ICN", Icon());
    Outcome own = Play(
        "snap menu\nkey Enter\nsnap mine\nkey Space\nkey Down\nkey Enter\nsnap sunset\nkey Space\n"
        "key Esc\n");
    EXPECT_EQ(own.status, 1) << own.err;
    EXPECT_EQ(Text(Snap("menu"), 17, 16, 4), "MINE");
    EXPECT_EQ(At(Picture("mine"), 100, 100), 12);
    const std::vector<int> sunset = Picture("sunset");
    ASSERT_FALSE(sunset.empty());
    EXPECT_NE(At(sunset, 5, 5), 4) << "SUNSET.RIP from beside the program";
}

}  // namespace
}  // namespace ripview_test
