// The menu in the test's own process, on a machine whose keyboard plays a list of steps: a
// step may press keys, look at the screen, or change the folder while the menu waits for a
// key, as another program on the same computer could.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/machine/keymap.h"
#include "platform/machine/machine.h"
#include "ripview/picker.h"
#include "ripview/viewer.h"
#include "tests/support/screen_cells.h"
#include "tests/support/step_frontend.h"

using namespace ripview;

namespace {

namespace fs = std::filesystem;

using test_support::KeysUsedUp;
using test_support::steps;

void Press(const char* name, int times = 1) {
    steps().push_back([name, times] {
        for (int i = 0; i < times; ++i)
            pc::machine().push_key(pc::bios_key(*pc::key_by_name(name)));
    });
}

void PressChar(char c) {
    steps().push_back([c] { pc::machine().push_key(pc::bios_key_char(static_cast<uint8_t>(c))); });
}

using test_support::AttrAt;
using test_support::CharAt;

constexpr uint8_t kLeftMarker = 16;
constexpr uint8_t kMarkerAttr = 0x07;

bool MarkerOn(int row) {
    return CharAt(15, row) == kLeftMarker && AttrAt(15, row) == kMarkerAttr;
}

class MenuState : public ::testing::Test {
   protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ripview-menu-state-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        pc::Machine& m = pc::machine();
        if (!m.frontend()) m.start("ripview-test", test_support::make_step_frontend());
        steps().clear();
        m.clear_keys();
    }
    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(dir_);
    }
    void WriteFile(const std::string& name) {
        std::ofstream(dir_ / name, std::ios::binary) << "!|c0F\r\n";
    }
    fs::path dir_;
};

// The highlight outlives a reload of the list; when the list has shrunk under it, Enter
// reports the missing entry and leaves the highlight where it was.
TEST_F(MenuState, EnterOnAnEntryPastTheEndLeavesTheHighlight) {
    for (int i = 1; i <= 8; ++i) WriteFile("F" + std::to_string(i) + ".RIP");
    ListMode = kDirectoryList;
    SelIndex = 1;
    BarRow = kFirstBarRow;
    Press("Down", 7);
    steps().push_back([this] {
        for (int i = 3; i <= 8; ++i) fs::remove(dir_ / ("F" + std::to_string(i) + ".RIP"));
        pc::machine().push_key(pc::bios_key(*pc::key_by_name("F3")));
    });
    steps().push_back([] {
        EXPECT_TRUE(MarkerOn(20)) << "the reloaded list keeps the highlight";
        EXPECT_EQ(SelIndex, 8);
    });
    Press("Enter");
    PressChar('x');
    steps().push_back([] {
        EXPECT_TRUE(MarkerOn(20));
        EXPECT_FALSE(MarkerOn(19));
        EXPECT_EQ(BarRow, 20);
        EXPECT_EQ(SelIndex, 8);
    });
    EXPECT_THROW(PickPicture(), KeysUsedUp);
    EXPECT_TRUE(steps().empty());
}

}  // namespace
