// The test program in a real window on a private X display: keys typed into the window,
// F12 screenshots checked pixel by pixel, sound through SDL's file-writing audio device,
// Ctrl+C, Ctrl+Break and the close button.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/fonts.h"
#include "tests/support/files.h"
#include "tests/window/xvfb_session.h"

namespace fs = std::filesystem;
using pc_test::XvfbSession;

namespace {

constexpr int kRunTimeoutMs = 20'000;
constexpr int kNoFrontendStatus = 125;  // the start ends when no frontend can be had
constexpr int kCellW = 9, kCellH = 16, kColumns = 80;
constexpr int kShots = 8;  // F12 presses 100 ms apart span a whole blink period
constexpr int kShotGapMs = 100;
constexpr int kBeepSettleMs = 400;  // the beep's delay stops the band for 100 ms
constexpr int kKeyReadMs = 100;
constexpr int kBandTop = 200, kBandLines = 16;
// The beam follows the host's clock: a program woken a few microseconds late at the end
// of the retrace starts its frame a scan line or two down; a busy host sometimes more.
constexpr int kBeamSlack = 2;

// VGA colours as the default DAC shows them.
constexpr uint32_t kBlack = 0x000000, kRed = 0xAA0000, kGrey = 0xAAAAAA, kYellow = 0xFFFF55,
                   kWhite = 0xFFFFFF, kBandRed = 0xFF0000;

using Image = pc::Frame;
using test_support::read_file;
using test_support::read_png;

// How many pixels of the text cell at 1-based `col`, `row` differ from `c` drawn in the
// VGA font in `fg` on `bg` (the ninth column is background for letters).
int cell_mismatches(const Image& img, int col, int row, uint8_t c, uint32_t fg, uint32_t bg) {
    int bad = 0;
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) {
            const bool on = x < 8 && (pc::kFont8x16[c * kCellH + y] & (0x80 >> x));
            if (img.at((col - 1) * kCellW + x, (row - 1) * kCellH + y) != (on ? fg : bg)) ++bad;
        }
    return bad;
}

struct Band {
    int top = -1, lines = 0;
};

// The first run of red scan lines in column `x`.
Band band_at(const Image& img, int x) {
    Band band;
    for (int y = 0; y < img.height; ++y) {
        if (img.at(x, y) != kBandRed) {
            if (band.lines) break;
            continue;
        }
        if (!band.lines) band.top = y;
        ++band.lines;
    }
    return band;
}

void pause_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class WindowTest : public ::testing::Test {
   protected:
    static void SetUpTestSuite() {
        if (!pc_test::on_path("Xvfb") || !pc_test::on_path("xdotool")) return;
        x_ = new XvfbSession;
        if (!x_->start(&x_error_)) {
            delete x_;
            x_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete x_;
        x_ = nullptr;
    }

    void SetUp() override {
        if (!pc_test::on_path("Xvfb") || !pc_test::on_path("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        ASSERT_NE(x_, nullptr) << x_error_;
        dir_ = fs::temp_directory_path() /
               ("window-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (pid_ > 0) pc_test::wait_exit(pid_, 0);
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Starts pcdemo in a window on the private display; returns its window id.
    std::string start(const std::vector<std::string>& audio_env) {
        std::vector<std::string> env = {"ARTPACK_FRONTEND=window", "DISPLAY=" + x_->display()};
        env.insert(env.end(), audio_env.begin(), audio_env.end());
        pid_ = pc_test::spawn({PCDEMO}, env, dir_.string(), (dir_ / "log.txt").string());
        const std::string window = x_->xdotool("search --sync --onlyvisible --name '^pcdemo'");
        if (!window.empty()) x_->xdotool("windowfocus --sync " + window);
        return window;
    }

    int finish() {
        const int status = pc_test::wait_exit(pid_, kRunTimeoutMs);
        pid_ = -1;
        return status;
    }

    // Presses F12 `count` times and waits for the last screenshot's notice in the title.
    std::vector<Image> screenshots(const std::string& window, int first, int count) {
        std::string keys;
        for (int i = 0; i < count; ++i) keys += " F12";
        x_->xdotool("key --delay " + std::to_string(kShotGapMs) + keys);
        char last[32];
        std::snprintf(last, sizeof last, "pcdemo-%03d.png", first + count - 1);
        for (int tries = 0; tries < 200; ++tries) {
            if (x_->xdotool("getwindowname " + window).find(std::string("saved ") + last) !=
                std::string::npos)
                break;
            pause_ms(20);
        }
        std::vector<Image> shots;
        for (int i = first; i < first + count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "pcdemo-%03d.png", i);
            Image img;
            EXPECT_TRUE(read_png(dir_ / name, &img)) << name;
            shots.push_back(img);
        }
        return shots;
    }

    static XvfbSession* x_;
    static std::string x_error_;
    fs::path dir_;
    pid_t pid_ = -1;
};

XvfbSession* WindowTest::x_ = nullptr;
std::string WindowTest::x_error_;

TEST_F(WindowTest, TheWindowShowsTheMachineHearsItsKeysAndSavesScreenshots) {
    const std::string window =
        start({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (dir_ / "sound.raw").string()});
    ASSERT_FALSE(window.empty()) << read_file(dir_ / "log.txt");
    x_->xdotool("key --delay 30 h i shift+1 b");
    pause_ms(kBeepSettleMs);

    const std::vector<Image> shots = screenshots(window, 1, kShots);
    int blink_on = 0, blink_off = 0, bands_in_place = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("screenshot " + std::to_string(i + 1));
        const Image& img = shots[i];
        ASSERT_EQ(img.width, 720);
        ASSERT_EQ(img.height, 400);
        EXPECT_EQ(cell_mismatches(img, 1, 3, 'X', kYellow, kRed), 0) << "the known cell";
        const bool on = cell_mismatches(img, 1, 4, 'B', kWhite, kBlack) == 0;
        const bool off = cell_mismatches(img, 1, 4, ' ', kWhite, kBlack) == 0;
        EXPECT_TRUE(on || off) << "the blinking cell";
        blink_on += on;
        blink_off += off;
        int typed = 0;
        for (int col = 1; col <= 3; ++col)
            typed += cell_mismatches(img, col, 6, "hi!"[col - 1], kGrey, kBlack);
        EXPECT_EQ(typed, 0) << "h, i and Shift+1 echoed on row 6";
        // DAC colour 0 is red on 16 scan lines from 200 on, in the black cells at the right.
        const Band band = band_at(img, 700);
        EXPECT_EQ(band.lines, kBandLines) << "band from line " << band.top;
        bands_in_place +=
            band.lines == kBandLines && band.top >= kBandTop && band.top <= kBandTop + kBeamSlack;
    }
    EXPECT_GT(blink_on, 0);
    EXPECT_GT(blink_off, 0);
    EXPECT_GE(bands_in_place, kShots / 2);

    // A key held down repeats as the host's keyboard repeats it.
    x_->xdotool("keydown x sleep 1.2 keyup x");
    pause_ms(kKeyReadMs);
    const Image held = screenshots(window, kShots + 1, 1)[0];
    int repeated = 0;
    while (repeated < kColumns - 4 &&
           cell_mismatches(held, 5 + repeated, 6, 'x', kGrey, kBlack) == 0)
        ++repeated;
    EXPECT_GE(repeated, 3) << "x held for 1.2 s";

    // pcdemo shows its graphics screen until the next key; Alt+Enter and F12 are the
    // window's and do not end it.
    x_->xdotool("key g");
    pause_ms(kKeyReadMs);
    x_->xdotool("key alt+Return");
    const std::vector<Image> graphics = screenshots(window, kShots + 2, 2);
    for (const Image& img : graphics) {
        ASSERT_EQ(img.width, 640);
        ASSERT_EQ(img.height, 350);
        int yellow = 0;
        for (uint32_t p : img.pixels) yellow += p == kYellow;
        EXPECT_GT(yellow, 100) << "GRAPHICS written in yellow";
    }

    x_->xdotool("key --delay 100 Return Escape");
    EXPECT_EQ(finish(), 0) << read_file(dir_ / "log.txt");

    // 'b' sounded 100 ms of 800 Hz through the audio device: 16-bit stereo at 44100 Hz.
    const std::string sound = read_file(dir_ / "sound.raw");
    size_t loud = 0;
    for (size_t i = 0; i + 1 < sound.size(); i += 2) {
        const int v = static_cast<int16_t>(static_cast<uint8_t>(sound[i]) | sound[i + 1] << 8);
        loud += v > 1000 || v < -1000;
    }
    EXPECT_GT(loud, 44100u * 2 / 20) << sound.size() << " bytes of sound";
}

TEST_F(WindowTest, CtrlCCtrlBreakTheCloseButtonAndSigintAllBreakTheProgram) {
    enum class How { Keys, CloseButton, Sigint };
    struct Case {
        const char* name;
        How how;
        const char* keys;
    };
    const Case cases[] = {
        {"Ctrl+C", How::Keys, "ctrl+c"},
        {"Ctrl+Break", How::Keys, "ctrl+Pause"},
        {"the close button", How::CloseButton, ""},
        {"SIGINT", How::Sigint, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No audio device can be opened: the program goes on silently.
        const std::string window = start({"SDL_AUDIODRIVER=no-such-device"});
        ASSERT_FALSE(window.empty()) << read_file(dir_ / "log.txt");
        // pcdemo can be broken once it has read a key byte-wise.
        x_->xdotool("key a");
        pause_ms(kKeyReadMs);
        switch (c.how) {
            case How::Keys:
                x_->xdotool(std::string("key ") + c.keys);
                break;
            case How::CloseButton:
                EXPECT_TRUE(x_->close_window(std::stoul(window)));
                break;
            case How::Sigint:
                kill(pid_, SIGINT);
                break;
        }
        EXPECT_EQ(finish(), 255) << read_file(dir_ / "log.txt");
    }
}

// SDL falls back to drivers that show nothing; the frontend does not take them for a
// display, and a program asked to run in a window says so and ends.
TEST(WindowWithoutDisplay, ProgramSaysSoAndEnds) {
    const fs::path dir = fs::temp_directory_path() / ("window-none-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        const pid_t pid = pc_test::spawn(
            {PCDEMO},
            {"ARTPACK_FRONTEND=window", "DISPLAY=", std::string("SDL_VIDEODRIVER=") + driver},
            dir.string(), (dir / "log.txt").string());
        EXPECT_EQ(pc_test::wait_exit(pid, kRunTimeoutMs), kNoFrontendStatus);
        EXPECT_NE(read_file(dir / "log.txt").find("pcdemo: no window can be opened here"),
                  std::string::npos)
            << read_file(dir / "log.txt");
    }
    fs::remove_all(dir);
}

}  // namespace
