// The pack's own song as the program finds it: the module file under its fixed name in
// the pack, loaded by the program's loader, played out row by row without sound to see
// how long it runs before it repeats and what it is made of; and built the same way twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "platform/dos/host.h"
#include "platform/dsik/sample_memory.h"
#include "songintro/load.h"
#include "songintro/pattern_rows.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

// The program's name for the file: code page 437 bytes.
constexpr char kModuleName[] = "\x64\x92\xC5\x92\x2E\xFE\x31\xFE";

class Song : public ::testing::Test {
   protected:
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(PACK_DIR);
        pc::dos_host::load_drives("C=" + std::string(PACK_DIR));
        pc::dsik::use_main_memory();
        module_ = songintro::DSMLoad(kModuleName, 0);
        ASSERT_TRUE(module_) << "status " << songintro::DSMStatus;
    }
    void TearDown() override {
        songintro::DSMFree(module_);
        pc::dsik::close_sample_memory();
        fs::current_path(home_);
        pc::dos_host::load_drives("");
    }
    fs::path home_;
    songintro::DSM* module_ = nullptr;
};

// What a play-through of the order list finds, up to the first row played twice.
struct PlayThrough {
    double seconds = 0;
    std::set<int> patterns, instruments;
    std::set<int> channels_with_notes;
    std::map<int, int> commands;  // command -> rows using it (0: arpeggio with a parameter)
    int notes = 0;
    bool bad_event = false;  // a note or instrument the player could not play
};

PlayThrough Play(const songintro::DSM& m) {
    const songintro::DSMSong& song = m.Song;
    const int orders = song.NumOrders & 0xFF;
    int speed = song.InitTempo ? song.InitTempo : 1, tempo = song.InitBPM;
    int instruments = 0;
    while (instruments < pc::dsik::kMaxInstruments && m.Inst[instruments]) ++instruments;
    PlayThrough out;
    std::set<std::pair<int, int>> played;
    int order = 0, row = 0;
    while (order < orders && played.insert({order, row}).second) {
        int pattern = song.Orders[order];
        if (pattern >= pc::dsik::kMaxPatterns || !m.Patt[pattern]) {
            out.bad_event = true;
            break;
        }
        out.patterns.insert(pattern);
        const pc::dsik::DSMPatt* patt = m.Patt[pattern];
        int size = patt->Length - 2, pos = 0;
        for (int r = 0; r < row; ++r) pos = songintro::SkipRow(patt->Data, size, pos);
        int jump = -1, next_row = -1;
        songintro::TEvent e{};
        while (pos >= 0 && pos < size && patt->Data[pos] != songintro::kRowEnd) {
            pos = songintro::ReadEvent(patt->Data, size, pos, &e);
            if (pos < 0 || e.Channel >= song.NumChannels) continue;
            if (e.Note) {
                ++out.notes;
                out.channels_with_notes.insert(e.Channel);
                if (e.Note > 96) out.bad_event = true;
            }
            if (e.Instrument) {
                out.instruments.insert(e.Instrument);
                if (e.Instrument > instruments) out.bad_event = true;
            }
            if (e.Command || e.Param) ++out.commands[e.Command];
            if (e.Command == 0xF && e.Param) (e.Param < 0x20 ? speed : tempo) = e.Param;
            if (e.Command == 0xD) next_row = (e.Param >> 4) * 10 + (e.Param & 0xF);
            if (e.Command == 0xB && e.Param < 0x80) jump = e.Param;
        }
        out.seconds += speed / (tempo * 2.0 / 5.0);
        if (jump >= 0 || next_row >= 0 || row == 63) {
            order = jump >= 0 ? jump : order + 1;
            row = next_row >= 0 && next_row < 64 ? next_row : 0;
            if (order >= orders) order = 0;
        } else {
            ++row;
        }
    }
    return out;
}

TEST_F(Song, PlaysAtLeastNinetySecondsBeforeItRepeats) {
    const songintro::DSMSong& song = module_->Song;
    EXPECT_GE(song.NumChannels, 4);
    EXPECT_LE(song.NumChannels, 16);
    EXPECT_GT(song.MasterVolume, 0);
    PlayThrough play = Play(*module_);
    EXPECT_FALSE(play.bad_event);
    EXPECT_GE(play.seconds, 90.0);
    // The whole order list is reached before the song repeats.
    EXPECT_EQ(play.patterns.size(),
              std::set<int>(song.Orders, song.Orders + song.NumOrders).size());
}

TEST_F(Song, IsAnArrangementAndNotALoop) {
    PlayThrough play = Play(*module_);
    EXPECT_GE(play.channels_with_notes.size(), 4u);
    EXPECT_GE(play.patterns.size(), 10u);    // intro, verses, choruses, bridge, outro
    EXPECT_GE(play.instruments.size(), 6u);  // drums, bass, chords, melody
    EXPECT_GE(play.notes, 1000);
    // The player's effects, used moderately: on some rows, not on most.
    for (int command : {0x0, 0x4, 0xA}) {
        SCOPED_TRACE("command " + std::to_string(command));
        EXPECT_GT(play.commands[command], 0);
        EXPECT_LT(play.commands[command], play.notes);
    }
    for (int slot = 0; slot < pc::dsik::kMaxInstruments && module_->Inst[slot]; ++slot)
        EXPECT_GT(module_->Inst[slot]->Length, 0u) << "instrument " << slot + 1;
}

// The song is made again from its source: the same bytes each time, the ones in the pack.
TEST(SongBuild, IsReproducible) {
    fs::path dir = fs::temp_directory_path() / ("song-build-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string source = std::string(SOURCE_DIR) + "/data/songintro/song.txt";
    for (const char* name : {"one.dsm", "two.dsm"}) {
        std::string command = std::string(MODMAKER) + " song '" + source + "' '" +
                              (dir / name).string() + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::string one = test_support::read_file(dir / "one.dsm");
    EXPECT_FALSE(one.empty());
    EXPECT_EQ(one, test_support::read_file(dir / "two.dsm"));
    EXPECT_EQ(one, test_support::read_file(fs::path(PACK_DIR) / "dÆ┼Æ.■1■"));
    fs::remove_all(dir);
}

}  // namespace
