// The viewers run from the outside, headless, through a small test program that calls them
// as the browser does: snapshots of what is shown, iCE colours in the frame, a drive that is
// not ready answered in the error box, the boxes' keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/present/render.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

// Each test works in a folder of its own under the system's temporary one, named after the process
// and the test, so that runs side by side do not share files. A test puts its input there, has the
// probe play a key script in it, and reads back what the script's snap lines left in the snaps
// subfolder.
class ProbeRun : public ::testing::Test {
   protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("artview-run-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run under the same name go first, so an old snapshot cannot pass
        // for a new one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void WriteFile(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before the probe starts.
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }

    test_support::RunResult Run(const std::vector<std::string>& args, const std::string& keys,
                                std::optional<std::string> drives = std::nullopt) {
        test_support::RunOptions o;
        o.program = PROBE;
        o.dir = dir_;
        o.keys = keys;
        o.args = args;
        o.drives = drives;
        o.timeout_seconds = 60;
        return test_support::run_program(o);
    }

    std::string Snap(const std::string& name) const {
        return read_file(dir_ / "snaps" / (name + ".bin"));
    }
    std::string SnapText(const std::string& name) const {
        return read_file(dir_ / "snaps" / (name + ".txt"));
    }

    fs::path dir_;
};

// A SAUCE record of a binary-text picture `width` cells wide.
std::string BinaryRecord(int width, int32_t filesize, uint8_t flags) {
    // Fields not set below stay zero. The size goes in low byte first: 4000, which is 0x0FA0,
    // becomes A0 0F 00 00.
    std::string r(128, '\0');
    r.replace(0, 7, "SAUCE00");
    for (int i = 0; i < 4; ++i) r[90 + i] = static_cast<char>(filesize >> (8 * i));
    r[94] = 5;
    // Binary text keeps half its width in this byte, so 80 is stored as 40; an odd width would
    // lose a column and one above 510 would not fit.
    r[95] = static_cast<char>(width / 2);
    r[104] = static_cast<char>(flags);
    // The end-of-file mark stands between the cells and the record, which makes 129 bytes added.
    // The file size passed in counts the cells alone.
    return "\x1a" + r;
}

TEST_F(ProbeRun, ACorpusBinaryPictureAsTheFileHoldsIt) {
    const fs::path art = fs::path(CORPUS_DIR) / "bin" / "ndh - Gorilla.bin";
    if (!fs::exists(art)) GTEST_SKIP() << "no corpus at " << art;
    const std::string bytes = read_file(art);
    WriteFile("GORILLA.BIN", bytes);
    // Eighty steps right move the view by one screen width and PgDn by 25 rows, so the second
    // snapshot shares no cell with the first.
    const auto r =
        Run({"view", "GORILLA.BIN"}, "snap first\nkey Right x80\nkey PgDn\nsnap moved\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("record 1"), std::string::npos);
    const std::string first = Snap("first"), moved = Snap("moved");
    ASSERT_EQ(first.size(), 4000u);
    ASSERT_EQ(moved.size(), 4000u);
    // The picture is 160 cells wide at two bytes each, while a row of the snapshot is 80 cells, or
    // 160 bytes. Row 0 after the move therefore begins at byte 25 * 320 + 160 = 8160 of the file.
    constexpr int kRowBytes = 160 * 2;
    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(first.substr(row * 160, 160), bytes.substr(row * kRowBytes, 160))
            << "row " << row;
        EXPECT_EQ(moved.substr(row * 160, 160), bytes.substr((row + 25) * kRowBytes + 160, 160))
            << "row " << row << " after 80 steps right and a page down";
    }
}

// A screen of blanks on a blinking blue background: blue as the picture would blink, light
// blue when its record asks for iCE colours.
TEST_F(ProbeRun, IceColoursShowBrightBackgrounds) {
    // Attribute 0x90 has background 9: blue (1) with the top bit set, which means either blinking
    // or brightness. The 2000 cells make the 4000 bytes that the record states.
    std::string cells;
    for (int i = 0; i < 80 * 25; ++i) cells += std::string("\x20\x90", 2);
    for (uint8_t flags : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(flags));
        WriteFile("BLUE.BIN", cells + BinaryRecord(80, 4000, flags));
        const auto r = Run({"view", "BLUE.BIN"}, "snap view\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << r.err;
        pc::Frame frame;
        ASSERT_TRUE(test_support::read_png(dir_ / "snaps" / "view.png", &frame));
        // The cells are blanks, so a pixel from the middle of the screen is background and not
        // part of a glyph.
        const uint32_t middle = frame.pixels[static_cast<size_t>(200 * frame.width + 360)];
        EXPECT_EQ(middle, flags ? 0x5555FFu : 0x0000AAu);
    }
}

TEST_F(ProbeRun, ADriveThatIsNotReady) {
    // D: is mapped to a folder that is never created, which is how a drive is made not ready here.
    const std::string drives = "C=" + dir_.string() + ",D=" + (dir_ / "missing").string();
    // Three boxes come up in turn, and the script has to answer them in this order; each is
    // snapped before its answer, because the answer takes it away.
    const auto r = Run({"view", "D:\\ART.ANS"},
                       "snap asked\nkey Right\nkey Enter\n"  // GetSAUCE: Cancel
                       "snap again\nkey Enter\n"             // the viewer's open: Retry
                       "snap told\nkey Enter\n",
                       drives);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("record 0"), std::string::npos);
    const std::string asked = SnapText("asked");
    EXPECT_NE(asked.find("Drive D: not ready"), std::string::npos) << asked;
    EXPECT_NE(asked.find(" Retry   Cancel"), std::string::npos) << asked;
    EXPECT_NE(SnapText("again").find("Drive D: not ready"), std::string::npos);
    const std::string told = SnapText("told");
    EXPECT_NE(told.find("Can't open file!"), std::string::npos) << told;
    EXPECT_NE(told.find("Ok"), std::string::npos) << told;
}

TEST_F(ProbeRun, TheErrorBoxAnswersWithItsButton) {
    // Esc is no answer, so the Enter after it still picks the first button, Retry, with status 1.
    // Right moves to Cancel first, which gives 3.
    EXPECT_EQ(Run({"error", "Drive A: not ready"}, "key Esc\nkey Enter\n").status, 1);
    EXPECT_EQ(Run({"error", "Drive A: not ready"}, "key Right\nkey Enter\n").status, 3);
}

TEST_F(ProbeRun, TheMessageBoxWaitsForEnter) {
    const auto r = Run({"message", "File is RIP!"}, "key Esc\nsnap still\nkey Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(SnapText("still").find("File is RIP!"), std::string::npos);
    // Both keys are used up with the box still open, so the run ends with a status other than the
    // 0 that Enter gives.
    EXPECT_EQ(Run({"message", "File is RIP!"}, "key Esc\nkey Space\n").status, 124)
        << "keys other than Enter leave the box waiting";
}

}  // namespace
