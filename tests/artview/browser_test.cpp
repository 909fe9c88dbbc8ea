// The whole browser on a machine in the test's process, so that folders can change under it
// between two keys: a current folder removed from outside, a drive that goes away under a
// listed file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "artview/artview.h"
#include "platform/dos.h"
#include "test_machine.h"

namespace {

using namespace artview_test;
namespace fs = std::filesystem;

class Browser : public ArtFolder {
   protected:
    // The browser to its end; its status.
    int Run() {
        int status = -1;
        EXPECT_NO_THROW(status = artview::ArtviewMain(0, nullptr)) << "keys used up";
        EXPECT_EQ(StepsLeft(), 0u);
        return status;
    }
    static std::string Path() { return RowText(16, 22, 75); }
    static std::string ListRow(int n) { return RowText(18 + n, 5, 14); }
    static std::string BoxText() { return RowText(6, 23, 58); }
};

std::string Padded(const std::string& s, size_t width) {
    return s + std::string(width - s.size(), ' ');
}

TEST_F(Browser, ACurrentFolderRemovedFromOutsideGivesWayToTheNearestOneThere) {
    fs::create_directories(c_ / "ART" / "NEW" / "DEEP");
    ASSERT_EQ(pc::change_dir("C:\\ART\\NEW\\DEEP"), pc::kDosOk);
    Check([&] {
        EXPECT_EQ(Path(), Padded("C:\\ART\\NEW\\DEEP", 54));
        EXPECT_EQ(ListRow(2), Padded("..\\", 10));
        fs::remove_all(c_ / "ART" / "NEW");
    });
    Press({pc::kKeyEnter});  // on C:, which lists the current folder again
    Check([&] {
        EXPECT_NE(BoxText().find("Directory not found, moved up!"), std::string::npos) << BoxText();
        EXPECT_EQ(Path(), Padded("C:\\ART", 54)) << "the field shows where it went";
    });
    Press({pc::kKeyEnter});
    Check([&] {
        EXPECT_EQ(BoxText().find("Directory"), std::string::npos) << "said once";
        EXPECT_EQ(Path(), Padded("C:\\ART", 54));
        EXPECT_EQ(ListRow(2), Padded("..\\", 10));
    });
    Press({pc::kKeyEsc});
    EXPECT_EQ(Run(), 0);
}

TEST_F(Browser, CancelOnADriveGoneUnderAListedFileGivesUpThePickInOneBox) {
    WriteFile("ART.ANS", "x");
    int boxes = 0;
    Check([&] {
        EXPECT_EQ(ListRow(2), Padded("ART.ANS", 10));
        fs::remove_all(c_);  // the drive's folder: C: is not ready now
    });
    Press({pc::kKeyEnd, pc::kKeyEnter});
    Check([&] {
        boxes += BoxText().find("Drive C: not ready") != std::string::npos;
        EXPECT_EQ(boxes, 1) << BoxText();
    });
    Press({pc::kKeyRight, pc::kKeyEnter});  // Cancel
    Check([&] {
        EXPECT_EQ(BoxText().find("not ready"), std::string::npos) << "asked again";
        EXPECT_EQ(BoxText().find("Can't open file!"), std::string::npos);
        EXPECT_EQ(ListRow(2), Padded("ART.ANS", 10)) << "back in the browser";
    });
    Press({pc::kKeyEsc});
    EXPECT_EQ(Run(), 0);
}

}  // namespace
