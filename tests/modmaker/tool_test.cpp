// The modmaker tool from outside: its exit status, its messages and the file it leaves;
// and its module files as the program's loader reads them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dsmf_writer.h"
#include "mod_bytes.h"
#include "songintro/pattern_rows.h"
#include "tests/songintro/load_fixture.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using namespace modmaker_test;
using songintro_test::Kit;
using songintro_test::StartKit;

// The status stays at -1 unless the command exited by itself, so an abnormal end can't pass for an
// exit status that a test expects.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

class Tool : public songintro_test::LoadFolder {
   protected:
    // The command goes through the shell, so callers quote whatever in the arguments needs it.
    // Callers pass relative names and then look under dir_, so dir_ has to be the working
    // directory. Both output files are written anew by each run.
    ToolRun Modmaker(const std::string& args) {
        std::string command = std::string(MODMAKER) + " " + args + " >" +
                              (dir_ / "out.txt").string() + " 2>" + (dir_ / "err.txt").string();
        int raw = std::system(command.c_str());
        ToolRun run;
        // std::system returns a wait status, not the exit code, so the code has to be taken out
        // with the macros.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = test_support::read_file(dir_ / "out.txt");
        run.err = test_support::read_file(dir_ / "err.txt");
        return run;
    }
};

// Other tests rest on these numbers. MOD counts in words of two bytes, so 32 words are 64 bytes,
// and a loop from word 8 of 16 words runs from byte 16 to byte 48.
ModFile SmallTune() {
    ModFile mod;
    mod.title = "loop test";
    mod.samples = {{.words = 32, .volume = 48, .loop_start_words = 8, .loop_words = 16}};
    mod.orders = {0, 0};
    // Period 428 is the note 49 that the loader test expects. The speed command on row 5 must
    // leave the song's initial speed at 6.
    mod.cells = {
        {.row = 0, .channel = 1, .period = 428, .sample = 1, .effect = 0xA, .param = 0x02},
        {.row = 5, .channel = 2, .period = 254, .sample = 1, .effect = 0xF, .param = 0x03}};
    return mod;
}

// A command word the tool does not know is a usage error, status 2, which sets it apart from an
// input that was refused, status 1.
TEST_F(Tool, HelpSaysHowAndUsageIsStatus2) {
    ToolRun help = Modmaker("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("modmaker mod MODULE OUTPUT"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("S3M, XM, IT"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("dÆ┼Æ.■1■"), std::string::npos);
    ToolRun wrong = Modmaker("convert a b");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("usage:"), std::string::npos);
}

TEST_F(Tool, RefusedInputIsStatus1WithTheReasonAndNoFile) {
    struct Case {
        const char* what;
        std::string args;
        std::string bytes;  // written as in.mod
        const char* message;
    };
    // The cut at 1000 bytes falls inside the MOD header, which is 1084 bytes long with its "M.K."
    // tag at 1080, so the tag is lost. In the last case the shell's printf makes real escape and
    // bell bytes, and the message must show them spelled out.
    const Case cases[] = {
        {"missing file", "mod absent.mod out.dsm", "", "absent.mod: No such file"},
        {"a folder", "mod . out.dsm", "", ".: not a regular file"},
        {"not a module", "mod in.mod out.dsm", "just some text\n",
         "in.mod: not a tracker module that libxmp reads"},
        {"cut short", "mod in.mod out.dsm", ModBytes(SmallTune()).substr(0, 1000),
         "in.mod: not a tracker module that libxmp reads"},
        {"bad song source", "song in.mod out.dsm", "channel a 64\nbogus\n", "line 2: unknown"},
        {"a name that could drive the terminal", "mod \"$(printf 'a\\033]2;x\\007.mod')\" out.dsm",
         "", "modmaker: \"a\\x1b]2;x\\a.mod\": No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases without bytes leave the in.mod of an earlier case in place, which does no harm
        // because their arguments name another path.
        if (!c.bytes.empty()) Write("in.mod", c.bytes);
        ToolRun run = Modmaker(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir_ / "out.dsm"));
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_NE(entry.path().filename().string().rfind(".out.dsm.", 0), 0u)
                << "a temporary file stays: " << entry.path();
    }
}

TEST_F(Tool, ConvertedModLoadsWithTheProgramsLoader) {
    Write("tune.mod", ModBytes(SmallTune()));
    ToolRun run = Modmaker("mod tune.mod TUNE.DSM");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("from a 4-channel MOD (\"M.K.\"): 4 channels, 1 instruments"),
              std::string::npos)
        << run.out;

    // The kit is started before the loader is called, here and in the corpus test.
    StartKit(Kit::kMain);
    songintro::DSM* m = songintro::DSMLoad("TUNE.DSM", 0);
    ASSERT_TRUE(m) << songintro::DSMStatus;
    const songintro::DSMSong& song = m->Song;
    EXPECT_STREQ(song.SongName, "loop test");
    EXPECT_EQ(song.NumChannels, 4);
    EXPECT_EQ(song.NumOrders, 2);
    EXPECT_EQ(song.InitTempo, 6);
    EXPECT_EQ(song.InitBPM, 125);
    // The two channels lie equally far from the middle, 64: 64 - 32 and 64 + 32.
    EXPECT_EQ(song.ChanMap[0], 32);
    EXPECT_EQ(song.ChanMap[1], 96);
    const songintro::DSMInst* inst = m->Inst[0];
    ASSERT_TRUE(inst);
    EXPECT_EQ(m->Inst[1], nullptr);
    // Lengths are in bytes here: 32 words give 64, the loop starts at 8 * 2 = 16 and ends at (8 +
    // 16) * 2 = 48.
    EXPECT_EQ(inst->Length, 64u);
    EXPECT_EQ(inst->LoopStart, 16u);
    EXPECT_EQ(inst->LoopEnd, 48u);
    EXPECT_TRUE(inst->Flags & pc::dsik::kSampleLooped);
    EXPECT_EQ(inst->Volume, 48);
    EXPECT_EQ(inst->MidCRate, 8287);  // the Amiga's middle C
    EXPECT_EQ(inst->Address[10], 11);

    const pc::dsik::DSMPatt* patt = m->Patt[0];
    ASSERT_TRUE(patt);
    ASSERT_TRUE(songintro::PatternRowsComplete(patt));
    songintro::TEvent e{};
    // Length counts two bytes more than the row data, so they come off the bound given to
    // ReadEvent.
    int size = patt->Length - 2;
    ASSERT_GT(songintro::ReadEvent(patt->Data, size, 0, &e), 0);
    EXPECT_EQ(e.Channel, 1);
    EXPECT_EQ(e.Note, 49);
    EXPECT_EQ(e.Instrument, 1);
    // The cell holds a volume slide but sets no volume. The sample's own 48 must stay with the
    // instrument and not appear in the event.
    EXPECT_EQ(e.Volume, songintro::kNoVolume);
    EXPECT_EQ(e.Command, 0xA);
    EXPECT_EQ(e.Param, 0x02);
    songintro::DSMFree(m);
}

// The corpus's modules, MOD and S3M, convert and load.
TEST_F(Tool, CorpusModulesConvertAndLoad) {
    fs::path corpus = fs::path(CORPUS_DIR) / "modules";
    // A checkout without the corpus skips the test instead of failing it.
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    StartKit(Kit::kMain);
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        if (entry.path().filename() == "MANIFEST.md") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // Single quotes let a file name hold spaces, though not a single quote. Each module
        // overwrites the CONV.DSM of the one before, so it is loaded before the next turn.
        ToolRun run = Modmaker("mod '" + entry.path().string() + "' CONV.DSM");
        ASSERT_EQ(run.status, 0) << run.err;
        songintro::DSM* m = songintro::DSMLoad("CONV.DSM", 0);
        ASSERT_TRUE(m) << songintro::DSMStatus;
        EXPECT_GE(m->Song.NumChannels, 2);
        songintro::DSMFree(m);
    }
}

}  // namespace
