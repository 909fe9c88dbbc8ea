// songintro run headless from the outside: the setup chain by key script against the
// bytes of SOUND.CFG, every failure message with its exit code, and the sound it leaves
// in the WAV: silence with no card, the song after the fade-in, the fade-out's length,
// an 8-bit card coarser than the 16-bit one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "module_bytes.h"
#include "songintro/intro_data.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using namespace songintro_test;

constexpr int kRate = 44100;
// The module file's host name: the program's code page 437 bytes 64h 92h C5h 92h 2Eh FEh
// 31h FEh in UTF-8.
constexpr const char* kModuleName =
    "d\xC3\x86\xE2\x94\xBC\xC3\x86.\xE2\x96\xA0"
    "1\xE2\x96\xA0";

// A 4-channel module: a looped sine of 32 bytes, a note on the first `notes` channels at
// row 0 and nothing after, so the song holds a steady chord while it plays.
std::string Song(uint8_t inst_volume = 64, int notes = 4) {
    std::string sine;
    for (int i = 0; i < 32; ++i)
        sine +=
            static_cast<char>(static_cast<int8_t>(std::lround(100 * std::sin(2 * M_PI * i / 32))));
    InstHeader inst;
    inst.flags = 0x03;  // looped, signed
    inst.volume = inst_volume;
    inst.loop_start = 0;
    inst.loop_end = 32;
    std::string row0;
    for (int c = 0; c < notes; ++c)
        row0 += std::string{static_cast<char>(0xC0 | c), static_cast<char>(37 + 7 * c), 1};
    const std::string rows = row0 + '\0' + std::string(63, '\0');
    return Form(Chunk("SONG", SongRecord({.master_volume = 100})) + InstChunk(sine, inst) +
                PattChunk(rows));
}

std::string Cfg(uint8_t card, uint16_t port, uint16_t rate) {
    return std::string{static_cast<char>(card), 0} + U16(port) + std::string{7, 1} + U16(rate);
}

struct Outcome {
    test_support::RunResult result;
    std::string screen;  // exit.txt
    std::string cfg;     // SOUND.CFG afterwards
    std::vector<int16_t> wav;
};

class IntroRun : public ::testing::Test {
   protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("songintro-run-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Alone, the program finds no module but the one a test writes.
        program_ = test_support::lone_program("songintro", dir_.string() + "-bin");
    }
    void TearDown() override {
        fs::remove_all(dir_);
        fs::remove_all(program_.parent_path());
    }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    Outcome Start(const std::string& keys) {
        Outcome run;
        run.result =
            test_support::run_program({.program = program_,
                                       .dir = dir_,
                                       .keys = keys,
                                       .env = {{"ARTPACK_WAV", (dir_ / "out.wav").string()}}});
        run.screen = test_support::read_file(dir_ / "snaps" / "exit.txt");
        if (fs::is_regular_file(dir_ / "SOUND.CFG"))
            run.cfg = test_support::read_file(dir_ / "SOUND.CFG");
        const std::string wav = test_support::read_file(dir_ / "out.wav");
        if (wav.size() > 44) {
            run.wav.resize((wav.size() - 44) / 2);
            std::memcpy(run.wav.data(), wav.data() + 44, run.wav.size() * 2);
        }
        return run;
    }

    fs::path dir_;
    fs::path program_;
};

// The end text's first line, as the program stores it.
std::string EndTextFirstLine() {
    const auto* text = reinterpret_cast<const char*>(songintro::ENDTEXT);
    return std::string(text, std::strcspn(text, "\r\n"));
}

std::string FirstLine(const std::string& screen) {
    std::string line = screen.substr(0, screen.find('\n'));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// The loudness of the left and right halves of frames [from, to) seconds.
double Rms(const std::vector<int16_t>& wav, double from, double to) {
    const size_t a = static_cast<size_t>(from * kRate) * 2,
                 b = std::min(wav.size(), static_cast<size_t>(to * kRate) * 2);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(wav[i]) * wav[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

// Enter on every menu takes the defaults: Sound Blaster at 220h, IRQ 7, DMA 1, 22000 Hz.
constexpr const char* kDefaults = "key Enter x5\n";

TEST_F(IntroRun, TheSetupChainWritesTheChoicesToSoundCfg) {
    struct Case {
        const char* name;
        const char* keys;
        std::string cfg;
        const char* message = "File not found.";  // no module in the folder: the kit started
    };
    const Case cases[] = {
        {"the defaults", kDefaults, Cfg(1, 0x220, 22000)},
        {"Sound Blaster 16, 230h, IRQ 5, DMA 3, 44100 Hz",
         "key Down x3\nkey Enter\nkey Down\nkey Enter\nkey Up\nkey Enter\nkey Down\nkey Enter\nkey "
         "Down x3\nkey Enter\n",
         std::string{4, 0} + U16(0x230) + std::string{5, 3} + U16(44100),
         "Error Initializing the Sound System."},
        {"the Sound Blaster mixes at 22050 at most", "key Enter x4\nkey Down x3\nkey Enter\n",
         Cfg(1, 0x220, 22050)},
        {"the Ultrasound has no mixing-rate menu, the file gets its current choice",
         "key Down x4\nkey Enter x4\n", Cfg(5, 0x220, 22000)},
        {"Esc on a later menu goes back to the card menu, its choice kept",
         "key Down\nkey Enter\nkey Enter\nkey Esc\nkey Enter x5\n", Cfg(2, 0x220, 22000)},
        {"keys other than Up, Down, Enter and Esc change nothing",
         "key Left\nkey Right\ntype x\nkey Enter x5\n", Cfg(1, 0x220, 22000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "SOUND.CFG");
        const Outcome run = Start(c.keys);
        EXPECT_EQ(run.cfg, c.cfg);
        EXPECT_EQ(FirstLine(run.screen), c.message);
        EXPECT_EQ(run.result.status, 1);
    }
}

TEST_F(IntroRun, EveryFailureHasItsMessageAndExitCode) {
    std::string big(600 * 1024, '\x10');
    const std::string two_big =
        Form(Chunk("SONG", SongRecord({})) + InstChunk(big) + InstChunk(big));
    struct Case {
        const char* name;
        const char* keys;
        std::string cfg;     // written before the run; empty: none
        std::string module;  // empty: none
        const char* message;
    };
    const Case cases[] = {
        {"Esc on the card menu with no SOUND.CFG", "key Esc\n", "", Song(),
         "Please run SETUP.EXE to configure."},
        {"a SOUND.CFG of 7 bytes", "key Esc\n", Cfg(0, 0x220, 22000).substr(0, 7), Song(),
         "Please run SETUP.EXE to configure."},
        {"a Sound Blaster at 230h does not answer", "key Enter\nkey Down\nkey Enter x4\n", "",
         Song(), "Error Initializing the Sound System."},
        {"an Ultrasound at 260h does not answer", "key Esc\n", Cfg(5, 0x260, 22000), Song(),
         "Error Initializing the Sound System."},
        {"no module", "key Esc\n", Cfg(0, 0x220, 22000), "", "File not found."},
        {"not a module", "key Esc\n", Cfg(1, 0x220, 22000), std::string("RIFF\x04\0\0\0WAVE", 12),
         "Invalid file format."},
        {"a module cut short", "key Esc\n", Cfg(1, 0x220, 22000), Song().substr(0, 300),
         "File damaged."},
        {"more samples than the Ultrasound's 1 MiB", "key Esc\n", Cfg(5, 0x220, 22000), two_big,
         "Not enough card memory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "SOUND.CFG");
        fs::remove(dir_ / kModuleName);
        if (!c.cfg.empty()) Write("SOUND.CFG", c.cfg);
        if (!c.module.empty()) Write(kModuleName, c.module);
        const Outcome run = Start(c.keys);
        EXPECT_EQ(FirstLine(run.screen), c.message);
        EXPECT_EQ(run.screen.find_first_not_of(" \n", run.screen.find('\n')), std::string::npos)
            << "the message is the screen's only line";
        EXPECT_EQ(run.result.status, 1);
    }
}

// A folder named SOUND.CFG cannot be replaced by the file: the save fails, and the
// read-back finds no setup.
TEST_F(IntroRun, ASetupThatCannotBeSavedIsNotReadBack) {
    fs::create_directories(dir_ / "SOUND.CFG");
    Write(kModuleName, Song());
    const Outcome run = Start(kDefaults);
    EXPECT_TRUE(fs::is_directory(dir_ / "SOUND.CFG"));
    EXPECT_EQ(FirstLine(run.screen), "Please run SETUP.EXE to configure.");
    EXPECT_EQ(run.result.status, 1);
}

TEST_F(IntroRun, WithNoCardTheSongRunsThroughSilently) {
    Write(kModuleName, Song());
    const Outcome run = Start("key Up\nkey Enter x5\nwait 1000\nkey Space\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(FirstLine(run.screen), EndTextFirstLine());
    ASSERT_GT(run.wav.size(), size_t{10 * kRate * 2});
    EXPECT_EQ(Rms(run.wav, 0, 1e9), 0.0);
}

TEST_F(IntroRun, EscOnTheCardMenuPlaysWithTheEarlierSetup) {
    Write("SOUND.CFG", Cfg(4, 0x220, 44100));
    Write(kModuleName, Song());
    const Outcome run = Start("key Esc\nwait 1000\nkey Space\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.cfg, Cfg(4, 0x220, 44100));
    EXPECT_GT(Rms(run.wav, 5.5, 6.0), 1000);
}

// Fade-in 256 x 20 ms, then the key after 2 s, then the fade-out 255 x 20 ms: its
// loudness falls in a straight line, from 90 % to 10 % in 0.8 x 5.1 s.
TEST_F(IntroRun, TheSongFadesInPlaysAndFadesOut) {
    Write(kModuleName, Song(64, 1));
    const Outcome run =
        Start("key Down x3\nkey Enter x4\nkey Down x3\nkey Enter\nwait 2000\nkey Space\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const double full = Rms(run.wav, 5.4, 7.0);
    EXPECT_GT(full, 1000);
    EXPECT_LT(Rms(run.wav, 0, 0.3), full * 0.1) << "the fade-in starts from silence";
    EXPECT_NEAR(Rms(run.wav, 2.4, 2.7), full / 2, full * 0.1) << "half way through the fade-in";
    constexpr double kWindow = 0.05;
    double below_90 = 0, below_10 = 0;
    for (double t = 5.4; t < 20 && below_10 == 0; t += 0.01) {
        const double level = Rms(run.wav, t, t + kWindow);
        if (below_90 == 0 && level < full * 0.9) below_90 = t;
        if (below_90 > 0 && level < full * 0.1) below_10 = t;
    }
    ASSERT_GT(below_10, 0);
    EXPECT_NEAR(below_10 - below_90, 0.8 * 5.1, 0.1);
    EXPECT_EQ(Rms(run.wav, below_10 + 0.7, 1e9), 0.0) << "the stop silences the song";
    EXPECT_EQ(FirstLine(run.screen), EndTextFirstLine());
}

TEST_F(IntroRun, CtrlBreakEndsOnlyTheWait) {
    Write("SOUND.CFG", Cfg(4, 0x220, 44100));
    Write(kModuleName, Song());
    const Outcome run = Start("key Esc\nwait 500\nbreak\n");
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(FirstLine(run.screen), EndTextFirstLine());
    EXPECT_GT(Rms(run.wav, 5.4, 5.6), 1000);
}

// The same song on the Sound Blaster 2.01 (8-bit) and the 16 (16-bit), both asked for
// 44100 Hz: the 8-bit card's output strays from the 16-bit one by its coarse steps.
TEST_F(IntroRun, AnEightBitCardIsCoarserThanTheSixteenBitOne) {
    Write(kModuleName, Song(8));
    auto play = [&](uint8_t card) {
        Write("SOUND.CFG", Cfg(card, 0x220, 44100));
        return Start("key Esc\nwait 1000\nkey Space\n").wav;
    };
    const std::vector<int16_t> fine = play(4), fine_again = play(4), coarse = play(2);
    ASSERT_EQ(fine.size(), coarse.size());
    ASSERT_EQ(fine, fine_again);
    const size_t a = static_cast<size_t>(5.5 * kRate) * 2, b = static_cast<size_t>(6.0 * kRate) * 2;
    double signal = 0, error = 0;
    for (size_t i = a; i < b; ++i) {
        signal += double(fine[i]) * fine[i];
        error += double(coarse[i] - fine[i]) * (coarse[i] - fine[i]);
    }
    EXPECT_GT(std::sqrt(error / signal), 0.05) << "8-bit steps are heard";
    EXPECT_LT(std::sqrt(error / signal), 0.5) << "it is the same song";
}

}  // namespace
