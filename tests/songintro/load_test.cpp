// DSMLoad and DSMFree over small modules made in memory: what loads and into which
// records, every status, and that the kit holds nothing once a module is released or a
// load has failed. Run under valgrind by the songintro_load_memcheck test, which fails on
// any leak or stray read or write.
#include "songintro/load.h"

#include <functional>
#include <string>

#include "load_fixture.h"
#include "module_bytes.h"
#include "platform/dsik/sample_memory.h"

namespace {

using namespace songintro_test;
using songintro::DSM;
using songintro::DSMFree;
using songintro::DSMLoad;
using songintro::DSMStatus;

constexpr int16_t kLoads = 0;

// Used to reach the slot limits exactly and to go one past them; a count of 0 gives an empty
// string.
std::string Repeat(const std::string& chunk, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += chunk;
    return out;
}

// The sample bytes as the kit plays them: unsigned bytes turned signed.
std::string Signed(const std::string& bytes) {
    std::string out = bytes;
    // The top bit is flipped, which is the same as subtracting 128: the unsigned midpoint 0x80
    // becomes 0, and 0x00 becomes -128.
    for (char& c : out) c = static_cast<char>(c ^ 0x80);
    return out;
}

// Reads Length bytes straight through Address, so the slot must be filled and its sample kept in
// memory. The empty and silent cases have a null Address and compare the fields themselves
// instead.
std::string SampleOf(const DSM& m, int slot) {
    const auto* inst = m.Inst[slot];
    return std::string(reinterpret_cast<const char*>(inst->Address), inst->Length);
}

// One file image and what loading it must give. The defaults describe a load from main memory at
// the file's start, so a case names just what differs.
struct Case {
    const char* name;
    std::string file;
    int16_t status;  // kLoads, or the status of the failure
    Kit kit = Kit::kMain;
    int32_t offset = 0;
    // Called after a successful load and before the module is freed, so it may look at the records
    // and at what the kit holds at that moment.
    std::function<void(const DSM&)> check = nullptr;
};

// 200 bytes: an 8-byte chunk header and a 192-byte record. NumChannels lies at offset 42 of the
// record, so a record cut to 40 bytes leaves it zero. These strings must stay above kCases, which
// is built from them during static initialisation.
const std::string kSong = Chunk("SONG", SongRecord({}));
// 172 bytes: the chunk header's 8, an instrument record of 64 and the 100 sample bytes.
const std::string kInst = InstChunk(Ramp(100));
const std::string kPatt = PattChunk(EmptyRows());
// A row event for channel 0 with a note, then the row's end; 63 empty rows after it.
const std::string kNoteRow = std::string{'\x80', '\x31', '\0'} + std::string(63, '\0');

// The cut and oversized files are worked out from the layout. For the sample cut short, 12 bytes
// of form header, 200 of SONG, 8 of INST header and 64 of record leave 50 of the 100 sample bytes.
// For the full card, the two samples need 1048577 bytes, one more than kCardBytes. Status 2 covers
// the kit, 4 a wrong kind or too many of something, and 5 data that does not fit its declared
// sizes.
const Case kCases[] = {
    {.name = "a module with a song, instruments and patterns",
     .file = Form(kSong + kInst + InstChunk(Ramp(7, 200)) + PattChunk(kNoteRow) + kPatt),
     .status = kLoads,
     .check =
         [](const DSM& m) {
             EXPECT_STREQ(m.Song.SongName, "TEST SONG");
             EXPECT_EQ(m.Song.NumChannels, 4);
             EXPECT_EQ(m.Song.InitBPM, 125);
             EXPECT_EQ(m.Inst[0]->Length, 100u);
             // The case passes no InstHeader to InstChunk, so the volume, rate and name checked
             // here are the ones the builder fills in by default.
             EXPECT_EQ(m.Inst[0]->Volume, 48);
             EXPECT_EQ(m.Inst[0]->MidCRate, 8363);
             EXPECT_STREQ(m.Inst[0]->SampleName, "a sample");
             EXPECT_EQ(SampleOf(m, 0), Signed(Ramp(100)));
             // The second sample runs from 200 to 206, so its length and its contents both differ
             // from the first and swapped slots would be noticed.
             EXPECT_EQ(SampleOf(m, 1), Signed(Ramp(7, 200)));
             // Chunks fill the slots in file order from 0, and the first slot without a chunk
             // stays null.
             EXPECT_EQ(m.Inst[2], nullptr);
             // Length counts its own two bytes as well as the rows: 2 + 66 = 68 here, and 2 + 64 =
             // 66 for the empty pattern.
             EXPECT_EQ(m.Patt[0]->Length, 2 + kNoteRow.size());
             EXPECT_EQ(m.Patt[0]->Data[0], 0x80);
             EXPECT_EQ(m.Patt[1]->Length, 66);
             EXPECT_EQ(m.Patt[2], nullptr);
             EXPECT_EQ(pc::dsik::samples_held(), 2u);
         }},
    {.name = "no SONG chunk: the header is all zero",
     .file = Form(kInst + kPatt),
     .status = kLoads,
     .check =
         [](const DSM& m) {
             EXPECT_EQ(m.Song.NumChannels, 0);
             EXPECT_EQ(m.Song.SongName[0], '\0');
             // The instrument still gets its slot, so loading one does not depend on a song
             // header.
             EXPECT_NE(m.Inst[0], nullptr);
         }},
    {.name = "a short SONG chunk leaves the rest of the header zero",
     .file = Form(Chunk("SONG", SongRecord({}).substr(0, 40))),
     .status = kLoads,
     .check = [](const DSM& m) { EXPECT_EQ(m.Song.NumChannels, 0); }},
    {.name = "an empty INST: no sample and nothing for the kit",
     .file = Form(kSong + InstChunk("")),
     .status = kLoads,
     .check =
         [](const DSM& m) {
             // The instrument record exists even without sample bytes; just its Address stays
             // null.
             EXPECT_EQ(m.Inst[0]->Length, 0u);
             EXPECT_EQ(m.Inst[0]->Address, nullptr);
             EXPECT_EQ(pc::dsik::samples_held(), 0u);
         }},
    {.name = "unknown chunks are skipped by their size",
     .file = Form(Chunk("JUNK", "abc") + kSong + Chunk("LIST", std::string(300, 'x')) + kInst +
                  Chunk("ZERO", "") + kPatt),
     .status = kLoads,
     .check =
         [](const DSM& m) {
             // JUNK has an odd size of 3 and Chunk writes no padding byte, so the SONG header
             // starts directly after it. A loader that rounded sizes up to even, as RIFF files
             // usually do, would lose its place here.
             EXPECT_EQ(m.Song.NumChannels, 4);
             EXPECT_EQ(SampleOf(m, 0), Signed(Ramp(100)));
             EXPECT_NE(m.Patt[0], nullptr);
         }},
    {.name = "an empty form loads",
     .file = Form(""),
     .status = kLoads,
     .check = [](const DSM& m) { EXPECT_EQ(m.Inst[0], nullptr); }},
    {.name = "a form at an offset other than 0",
     .file = std::string(1000, 'z') + Form(kSong + kInst),
     .status = kLoads,
     .offset = 1000,
     .check = [](const DSM& m) { EXPECT_EQ(SampleOf(m, 0), Signed(Ramp(100))); }},
    {.name = "a 100 KB sample loads whole",
     .file = Form(kSong + InstChunk(Ramp(100 * 1024))),
     .status = kLoads,
     .check = [](const DSM& m) { EXPECT_EQ(SampleOf(m, 0), Signed(Ramp(100 * 1024))); }},
    {.name = "100 instruments and 128 patterns fill every slot",
     .file = Form(Repeat(InstChunk("ab"), 100) + Repeat(kPatt, 128)),
     .status = kLoads,
     .check =
         [](const DSM& m) {
             // The last valid slots are 99 and 127. The cases with 101 and 129 chunks go one past
             // them and expect status 4.
             EXPECT_NE(m.Inst[99], nullptr);
             EXPECT_NE(m.Patt[127], nullptr);
         }},
    {.name = "card memory: the sample lives in the card, not in main memory",
     .file = Form(kSong + kInst),
     .status = kLoads,
     .kit = Kit::kCard,
     .check =
         [](const DSM& m) {
             EXPECT_EQ(SampleOf(m, 0), Signed(Ramp(100)));
             // Exactly the 100 sample bytes are taken from the card, with nothing added by
             // rounding.
             EXPECT_EQ(pc::dsik::card_memory_free(), kCardBytes - 100);
         }},
    {.name = "the silent device keeps no sample",
     .file = Form(kSong + kInst),
     .status = kLoads,
     .kit = Kit::kSilent,
     .check =
         [](const DSM& m) {
             // Length still comes from the record, so a null Address does not imply a Length of 0.
             EXPECT_EQ(m.Inst[0]->Length, 100u);
             EXPECT_EQ(m.Inst[0]->Address, nullptr);
         }},

    {.name = "the kit not initialised",
     .file = Form(kSong + kInst),
     .status = 2,
     .kit = Kit::kNone},
    {.name = "the card memory full",
     .file = Form(kSong + InstChunk(Ramp(kCardBytes / 2 + 1)) + InstChunk(Ramp(kCardBytes / 2))),
     .status = 2,
     .kit = Kit::kCard},
    {.name = "not a RIFF file", .file = "RIFX" + Form(kSong).substr(4), .status = 4},
    {.name = "a RIFF form of another type", .file = "RIFF" + U32(4) + "WAVE", .status = 4},
    {.name = "101 INST chunks", .file = Form(Repeat(InstChunk("ab"), 101)), .status = 4},
    {.name = "129 PATT chunks", .file = Form(Repeat(kPatt, 129)), .status = 4},
    {.name = "a SONG chunk of 193 bytes",
     .file = Form(Chunk("SONG", SongRecord({}) + "x")),
     .status = 4},
    {.name = "a file shorter than the form header", .file = "RIFF" + U32(4), .status = 5},
    {.name = "a form size below 4", .file = FormSized(3, ""), .status = 5},
    {.name = "the last chunk cut short",
     .file = Form(kSong + kInst + kPatt).substr(0, Form(kSong + kInst + kPatt).size() - 10),
     .status = 5},
    {.name = "a sample cut short",
     .file = Form(kSong + InstChunk(Ramp(100))).substr(0, 12 + 200 + 8 + 64 + 50),
     .status = 5},
    {.name = "an instrument record cut short",
     .file = Form(kSong + InstChunk("")).substr(0, 12 + 200 + 8 + 30),
     .status = 5},
    {.name = "an unknown chunk longer than the file",
     .file = FormSized(4 + 8 + 1000, Chunk("JUNK", "abc").substr(0, 4) + U32(1000) + "abc"),
     .status = 5},
    {.name = "a SONG chunk longer than the file",
     .file = FormSized(4 + 8 + 192, "SONG" + U32(192) + std::string(20, '\0')),
     .status = 5},
    {.name = "chunks that add up past the form",
     .file = FormSized(4 + 8 + 100, kSong),
     .status = 5},
    {.name = "a chunk header past the form's end",
     .file = FormSized(4 + 4, "JUNK" + U32(0)),
     .status = 5},
    {.name = "a pattern Length below 2", .file = Form(Chunk("PATT", U16(1))), .status = 5},
    {.name = "a pattern with no rows", .file = Form(Chunk("PATT", U16(2))), .status = 5},
    {.name = "a pattern of 63 rows", .file = Form(PattChunk(std::string(63, '\0'))), .status = 5},
    {.name = "an event that runs past the pattern's data",
     .file = Form(PattChunk(std::string(63, '\0') + "\xF0\x31\x01\x20")),
     .status = 5},
    {.name = "a row without its end byte",
     .file = Form(PattChunk(std::string(63, '\0') + "\x80\x31")),
     .status = 5},
    {.name = "a pattern Length past the file's end",
     .file = Form(Chunk("PATT", U16(200) + EmptyRows())),
     .status = 5},
    {.name = "an offset past the file's end", .file = Form(kSong), .status = 5, .offset = 5000},
    {.name = "a negative offset", .file = Form(kSong), .status = 5, .offset = -1},
};

class Load : public LoadFolder {};

TEST_F(Load, Cases) {
    // Each case writes over the same SONG.DSM and starts the kit afresh, so no case depends on the
    // memory kind chosen by the one before.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        StartKit(c.kit);
        Write("SONG.DSM", c.file);
        // A successful load does not clear the status, so a value left by an earlier failure would
        // break the check for 0 below.
        DSMStatus = 0;
        DSM* module = DSMLoad("SONG.DSM", c.offset);
        if (c.status == kLoads) {
            // An assertion and not an expectation, because the check below dereferences the
            // module. It ends the whole loop, so later cases do not run after it.
            ASSERT_NE(module, nullptr) << "status " << DSMStatus;
            EXPECT_EQ(DSMStatus, 0);
            if (c.check) c.check(*module);
        } else {
            EXPECT_EQ(module, nullptr);
            EXPECT_EQ(DSMStatus, c.status);
        }
        // Freed after a failure too, where module is null and the call must do nothing. The kit
        // has to be empty either way, which shows that a failed load released the samples it had
        // already taken.
        DSMFree(module);
        ExpectEverythingGivenBack(c.kit);
    }
}

TEST_F(Load, AMissingFileIsNotFound) {
    StartKit(Kit::kMain);
    EXPECT_EQ(DSMLoad("NOSUCH.DSM", 0), nullptr);
    EXPECT_EQ(DSMStatus, 3);
}

TEST_F(Load, ASuccessLeavesTheStatusAsItWas) {
    StartKit(Kit::kMain);
    Write("SONG.DSM", Form(kSong + kInst));
    // A stale nonzero value that the load must leave alone. Callers therefore have to judge
    // success by the returned pointer and not by the status.
    DSMStatus = 5;
    DSM* module = DSMLoad("SONG.DSM", 0);
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(DSMStatus, 5);
    DSMFree(module);
}

TEST_F(Load, FreeAcceptsNull) {
    DSMFree(nullptr);
    songintro::DSMFreeSample(nullptr);
}

// A module holds at most 16 MiB of samples in all: past that, main memory is exhausted.
TEST_F(Load, SamplesPastSixteenMegabytesExhaustMemory) {
    StartKit(Kit::kMain);
    // Two halves reach the limit exactly and must load; a single byte more in the second one must
    // fail with status 1.
    const std::string half(songintro::kMaxSampleBytes / 2, '\x80');
    Write("SONG.DSM", Form(InstChunk(half) + InstChunk(half)));
    DSM* module = DSMLoad("SONG.DSM", 0);
    ASSERT_NE(module, nullptr);
    DSMFree(module);
    Write("SONG.DSM", Form(InstChunk(half) + InstChunk(half + "x")));
    EXPECT_EQ(DSMLoad("SONG.DSM", 0), nullptr);
    EXPECT_EQ(DSMStatus, 1);
    // The first half had already been loaded when the second one failed, so this shows that it was
    // given back.
    EXPECT_EQ(pc::dsik::samples_held(), 0u);
}

// Released after the kit has shut down, a sample that was in card memory is not taken
// for main memory, and one in main memory is still released.
TEST_F(Load, FreeAfterTheKitHasShutDown) {
    for (Kit kit : {Kit::kMain, Kit::kCard}) {
        StartKit(kit);
        Write("SONG.DSM", Form(kSong + kInst));
        DSM* module = DSMLoad("SONG.DSM", 0);
        ASSERT_NE(module, nullptr);
        // The kit is closed before the module is freed, the reverse of the usual order, so DSMFree
        // has to cope with samples whose memory kind is no longer in use. No count is compared
        // afterwards; a leak or a stray access shows up in the valgrind run.
        pc::dsik::close_sample_memory();
        DSMFree(module);
    }
}

}  // namespace
