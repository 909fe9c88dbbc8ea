// The form run from the pack as a user runs it: whole applications, the font file, the
// failures and the closing band, seen from outside through files, snapshots and the status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pack_run.h"
#include "platform/present/render.h"

namespace fs = std::filesystem;

namespace {

using namespace appform_test;

constexpr int kStatusUsedUp = 124;
constexpr int kStatusBreak = 255;
constexpr int kCellHeight = 16;
constexpr int kCellWidth = 9;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kLightGrey = 0xAAAAAA;

// Key script lines that answer a section's questions in order (an empty answer is skipped)
// and then leave it through DONE.
std::string Section(const std::vector<std::string>& answers) {
    std::string keys;
    for (const std::string& a : answers) {
        if (!a.empty()) keys += "key Enter\ntype " + a + "\nkey Enter\n";
        keys += "key Down\n";
    }
    return keys + "key Enter\n";
}

struct WholeRun {
    const char* name;
    std::string keys;
    const char* expected;
};

const std::vector<WholeRun>& WholeRuns() {
    static const std::vector<WholeRun> runs = {
        {"artist",
         "key Enter\n" + Section({"ANSi and ASCii", "my own |14editor", "Violent, dark", "7"}) +
             Section({"Yes", "The Cold Room", "5145550123", "none"}) +
             Section({"Jane Doe", "Ink-Wolf", "17", "12 Rue Principale", "Montreal QC", "H2X1Y4",
                      "5145550111", "5145550122"}),
         "artist.txt"},
        {"coder",
         "key Down\nkey Enter\n" + Section({"Yes", "No", "C, asm", "12"}) +
             Section({"No", "", "", ""}) +
             Section(
                 {"Bo Lind", "Zer0", "21", "Box 7", "Umea", "H2X1Y4", "4690123456", "4690123457"}),
         "coder.txt"},
        {"courier",
         "key Down\nkey Down\nkey Enter\n" +
             Section({"40", "Europe, USA", "28.8k fax modem", "3"}) +
             Section({"Y", "Node 9", "", "ACME"}) +
             Section({"Max Payne", "Runner", "19", "1 Long Road", "Leeds", "H2X1Y4", "4411322233",
                      "4411322234"}),
         "courier.txt"},
        {"Esc at the menu",
         "key Esc\n" + Section({"n", "", "", ""}) +
             Section({"Al", "A", "9", "x", "y", "H2X1Y4", "1111111111", "2222222222"}),
         "esc.txt"},
    };
    return runs;
}

class FormRun : public ::testing::Test {
   protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("appform-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    std::string Expected(const char* name) {
        return read_file(fs::path(SOURCE_DIR) / "tests/appform/expected" / name);
    }

    // The files the run left in its folder, snapshots and key script aside.
    std::vector<std::string> FilesLeft() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name != "snaps" && name != "KOLTAPP.DAT") names.push_back(name);
        }
        return names;
    }

    fs::path dir_;
};

// The four applications of the expected files, typed in full. An earlier, longer file is
// replaced, not appended to. Afterwards the screen is the standard text mode: blank, black,
// with the cursor shown at the top left.
TEST_F(FormRun, WholeApplicationsGiveTheExpectedFile) {
    for (const WholeRun& run : WholeRuns()) {
        SCOPED_TRACE(run.name);
        Spit(dir_ / "koltapp.txt", std::string(5000, 'x'));
        const RunResult r = RunForm(dir_, run.keys + "key Space\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(read_file(dir_ / "koltapp.txt"), Expected(run.expected));
        EXPECT_EQ(FilesLeft(), std::vector<std::string>{"koltapp.txt"});

        const std::string screen = read_file(dir_ / "snaps/exit.bin");
        std::string blank;
        for (int i = 0; i < 2000; ++i) blank += " \x07";
        EXPECT_EQ(screen, blank);
        pc::Frame exit;
        ASSERT_TRUE(read_png(dir_ / "snaps/exit.png", &exit));
        EXPECT_EQ(exit.at(3, 5), kBlack);
        EXPECT_EQ(exit.at(3, 14), kLightGrey);  // the cursor's lines at the foot of the cell
        fs::remove(dir_ / "koltapp.txt");
    }
}

// The same run with and without the pack's font file differs only in the glyphs' shapes;
// the font is the same found in the current folder or beside the program.
TEST_F(FormRun, ThePackFontChangesOnlyTheGlyphs) {
    const std::string keys = "snap menu\n" + WholeRuns()[3].keys + "snap closing\nkey Space\n";
    ASSERT_EQ(RunForm(dir_, keys).status, 0);
    const std::string plain_menu = read_file(dir_ / "snaps/menu.bin"),
                      plain_file = read_file(dir_ / "KOLTAPP.TXT");
    const std::string plain_png = read_file(dir_ / "snaps/menu.png");
    ASSERT_EQ(RunForm(dir_, keys, 0, true).status, 0);
    const std::string beside_png = read_file(dir_ / "snaps/menu.png");
    fs::copy_file(fs::path(PACK_DIR) / "KOLTAPP.DAT", dir_ / "KOLTAPP.DAT");
    ASSERT_EQ(RunForm(dir_, keys).status, 0);
    EXPECT_EQ(read_file(dir_ / "snaps/menu.bin"), plain_menu);
    EXPECT_EQ(read_file(dir_ / "KOLTAPP.TXT"), plain_file);
    EXPECT_NE(read_file(dir_ / "snaps/menu.png"), plain_png);
    EXPECT_EQ(read_file(dir_ / "snaps/menu.png"), beside_png);
}

// KOLTAPP.DAT: 256 glyphs of 16 bytes, the rest ignored; a short file is runtime error 100
// before anything is shown.
TEST_F(FormRun, FontFileSizes) {
    struct Case {
        const char* name;
        size_t size;
        int status;
        bool glyphs_loaded;
    };
    const Case cases[] = {
        {"4095 bytes", 4095, 100, false},
        {"4096 bytes", 4096, kStatusUsedUp, true},
        {"5000 bytes", 5000, kStatusUsedUp, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every glyph solid; past the table, every glyph empty.
        std::string font(4096, '\xFF');
        font.resize(c.size, '\x00');
        Spit(dir_ / "KOLTAPP.DAT", font);
        const RunResult r = RunForm(dir_, "snap menu\n");
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.glyphs_loaded) {
            pc::Frame menu;
            ASSERT_TRUE(read_png(dir_ / "snaps/menu.png", &menu));
            EXPECT_EQ(menu.at(3, 24 * kCellHeight + 5), kLightGrey);  // a blank of row 25, solid
        } else {
            EXPECT_FALSE(fs::exists(dir_ / "snaps/menu.png"));
            EXPECT_EQ(read_file(dir_ / "snaps/exit.txt").substr(0, 32),
                      "Runtime error 100 at 0000:0000. ");
        }
    }
}

TEST_F(FormRun, NoFontFileIsNoError) {
    const RunResult r = RunForm(dir_, "snap menu\n");
    EXPECT_EQ(r.status, kStatusUsedUp) << r.err;
    pc::Frame menu;
    ASSERT_TRUE(read_png(dir_ / "snaps/menu.png", &menu));
    EXPECT_EQ(menu.at(3, 24 * kCellHeight + 5), kBlack);
}

TEST_F(FormRun, CtrlBreakEndsWith255) {
    for (const char* keys : {"break\n", "key Esc\nkey Enter\ntype Ye\nbreak\n"}) {
        SCOPED_TRACE(keys);
        const RunResult r = RunForm(dir_, keys);
        EXPECT_EQ(r.status, kStatusBreak) << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "KOLTAPP.TXT"));
    }
}

// A KOLTAPP.TXT that cannot be replaced (here a folder of that name): the blinking red
// message on row 15, then status 1 after a key, and what was there stays.
TEST_F(FormRun, UnwritableApplicationFileShowsTheDiskError) {
    fs::create_directories(dir_ / "KOLTAPP.TXT");
    Spit(dir_ / "KOLTAPP.TXT" / "inside", "kept");
    const std::string keys = WholeRuns()[3].keys + "snap error\nkey Space\n";
    const RunResult r = RunForm(dir_, keys);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string message = "Disk error..! Could not create application file";
    const std::string error_bin = read_file(dir_ / "snaps/error.bin");
    ASSERT_EQ(error_bin.size(), 4000u);
    std::string shown;
    for (int x = 18; x < 18 + static_cast<int>(message.size()); ++x)
        shown += error_bin[(14 * 80 + x) * 2];
    EXPECT_EQ(shown, message);
    EXPECT_EQ(static_cast<uint8_t>(error_bin[(14 * 80 + 18) * 2 + 1]), 0x84);
    EXPECT_EQ(static_cast<uint8_t>(read_file(dir_ / "snaps/exit.bin")[(14 * 80 + 18) * 2 + 1]),
              0x00);
    // The screen is left as it was, the form still in view.
    EXPECT_NE(read_file(dir_ / "snaps/exit.txt").find("Zip/Postal Code"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir_ / "KOLTAPP.TXT"));
    EXPECT_EQ(read_file(dir_ / "KOLTAPP.TXT" / "inside"), "kept");
    EXPECT_EQ(FilesLeft(), std::vector<std::string>{"KOLTAPP.TXT"});
}

// A write that fails half way, here past the file-size limit (ulimit -f), is the disk error
// of a full disk: status 1, the earlier application exactly as it was and no partial or
// temporary file.
TEST_F(FormRun, FailedWriteKeepsTheEarlierFile) {
    const std::string earlier = "an earlier application\r\n";
    Spit(dir_ / "KOLTAPP.TXT", earlier);
    fs::remove_all(dir_ / "snaps");
    const RunResult r = RunForm(dir_, WholeRuns()[0].keys + "key Space\n", 300);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(read_file(dir_ / "KOLTAPP.TXT"), earlier);
    EXPECT_EQ(FilesLeft(), std::vector<std::string>{"KOLTAPP.TXT"});
}

// The band of the closing screen, scan line by scan line: starting `offset` lines down,
// the background (colour 0) steps from black to white and back two lines a step, and the
// panel red (colour 4) does the same in blue one line earlier.
int BandLevel(int line, int first) {
    if (line < first) return -1;  // above the band
    const int step = (line - first) / 2;
    if (step >= 128) return 0;
    return step <= 63 ? step : 127 - step;
}

uint32_t Grey(int v) {
    return pc::dac_to_rgb(pc::Rgb6{uint8_t(v), uint8_t(v), uint8_t(v)});
}
uint32_t Blue(int v) {
    return pc::dac_to_rgb(pc::Rgb6{0, 0, uint8_t(v)});
}

void ExpectBand(const pc::Frame& frame, int offset) {
    const int outside_x = 4;                  // column 1: background only
    const int panel_x = 39 * kCellWidth + 4;  // column 40 of the panel
    for (int line = 0; line < 400; ++line) {
        const int grey = BandLevel(line, offset + 2);
        ASSERT_EQ(frame.at(outside_x, line), grey < 0 ? kBlack : Grey(grey)) << "line " << line;
    }
    for (int row : {6, 8, 10, 12, 14, 16, 19, 20}) {  // rows of the panel blank in column 40
        for (int line = (row - 1) * kCellHeight; line < row * kCellHeight; ++line) {
            const int blue = BandLevel(line, offset + 1);
            ASSERT_GE(blue, 0);
            ASSERT_EQ(frame.at(panel_x, line), Blue(blue)) << "line " << line;
        }
    }
}

int FirstLitLine(const pc::Frame& frame) {
    for (int line = 0; line < frame.height; ++line)
        if (frame.at(4, line) != kBlack) return line;
    return -1;
}

TEST_F(FormRun, ClosingScreenShowsTheMovingBand) {
    const std::string keys = WholeRuns()[3].keys + "snap first\nwait 100\nsnap later\nkey Space\n";
    const RunResult r = RunForm(dir_, keys);
    ASSERT_EQ(r.status, 0) << r.err;
    pc::Frame first, later;
    ASSERT_TRUE(read_png(dir_ / "snaps/first.png", &first));
    ASSERT_TRUE(read_png(dir_ / "snaps/later.png", &later));
    ASSERT_EQ(first.height, 400);
    // The first frame: the band one line down.
    ExpectBand(first, 1);
    // Frames later the band has moved down, and outside it both colours are black.
    const int lit = FirstLitLine(later);
    ASSERT_GT(lit, FirstLitLine(first));
    ExpectBand(later, lit - 4);
    EXPECT_NE(read_file(dir_ / "snaps/first.txt").find("KOLTAPP.TXT has been generated"),
              std::string::npos);
}

TEST_F(FormRun, ScriptUsedUpAtTheMenu) {
    const RunResult r = RunForm(dir_, "key Down\n");
    EXPECT_EQ(r.status, kStatusUsedUp);
    EXPECT_NE(r.err.find("used up"), std::string::npos) << r.err;
}

}  // namespace
