// MOD files through the converter: the header, notes and instruments at the Amiga's pitch,
// each effect's command, the course of the song played out (pattern loops, pattern delays,
// jumps and breaks), the sample offset's memory, and the MOD forms of other channel counts.
#include <gtest/gtest.h>

#include <cmath>

#include "conversion.h"
#include "mod_bytes.h"

namespace {

using namespace modmaker_test;
using modmaker::Event;

// The PAL Amiga's clock divided by period 428 gives 8287.14 Hz, which rounds to the 8287 expected
// below.
constexpr double kPalMiddleC = 3546895.0 / 428;

// Halving a period raises the note an octave and doubling it lowers it by one, so around period
// 428 (note 49) the test expects 61 for 214 and 37 for 856.
TEST(ModConvert, HeaderNotesAndInstrumentsAtTheAmigasPitch) {
    ModFile mod;
    mod.samples = {{.words = 4, .volume = 40}, {.words = 2, .finetune = 0x0F}};
    mod.orders = {0, 1, 0};
    mod.patterns = 2;
    // The notes lie in different rows, channels and patterns, the last on row 63, so that a wrong
    // row or channel step in reading the file shows as a missing or misplaced event.
    mod.cells = {{.row = 0, .channel = 0, .period = 428, .sample = 1},
                 {.row = 1, .channel = 3, .period = 214, .sample = 2},
                 {.row = 2, .channel = 1, .sample = 2},
                 {.pattern = 1, .row = 63, .channel = 2, .period = 856}};
    Converted c = Convert(ModBytes(mod));
    ASSERT_TRUE(c.ok) << c.error;
    const modmaker::Module& m = c.module();
    EXPECT_EQ(c.conversion.format, "a 4-channel MOD (\"M.K.\")");
    EXPECT_EQ(m.song.name, "tiny tune");
    EXPECT_EQ(m.song.channels, 4);
    EXPECT_EQ(m.song.orders, (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_EQ(m.patterns.size(), 2u);
    // The Amiga sends its first and fourth channels to one side and the second and third to the
    // other, hence the pairing of the values.
    EXPECT_EQ(std::vector<uint8_t>(m.song.balance.begin(), m.song.balance.begin() + 4),
              (std::vector<uint8_t>{32, 96, 96, 32}));

    const Event* c4 = EventAt(c, 0, 0, 0);
    ASSERT_TRUE(c4);
    EXPECT_EQ(c4->note, 49);  // period 428 plays a sample at its own rate
    EXPECT_EQ(c4->instrument, 1);
    EXPECT_EQ(EventAt(c, 0, 1, 3)->note, 61);
    const Event* bare = EventAt(c, 0, 2, 1);  // an instrument without a note
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->note, 0);
    EXPECT_EQ(bare->instrument, 2);
    EXPECT_EQ(EventAt(c, 1, 63, 2)->note, 37);

    // The file has 31 sample headers, but the 29 empty ones after the second are not to become
    // instruments.
    ASSERT_EQ(m.instruments.size(), 2u);
    EXPECT_EQ(m.instruments[0].name, "sample 1");
    EXPECT_EQ(m.instruments[0].volume, 40);
    EXPECT_EQ(m.instruments[1].volume, 64);
    // Finetune 0 plays at the PAL Amiga's 8287 Hz, finetune -1 an eighth of a semitone lower.
    EXPECT_EQ(m.instruments[0].mid_c_rate, 8287);
    // Finetune is a signed nibble, so 0x0F is -1. An eighth of a semitone is 1/96 of an octave,
    // which makes 8287.14 Hz about 8227.52 Hz, rounded to 8228.
    EXPECT_EQ(m.instruments[1].mid_c_rate, std::lround(kPalMiddleC * std::exp2(-1.0 / 96)));
    // Lengths count 16-bit words: 4 words are 8 bytes, counting up from the sample's number.
    EXPECT_EQ(m.instruments[0].data, (std::vector<int8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(m.instruments[1].data, (std::vector<int8_t>{2, 3, 4, 5}));
    EXPECT_TRUE(c.losses.dropped.empty());
    EXPECT_TRUE(c.losses.notes.empty());
}

TEST(ModConvert, EffectsMapToCommandsOrAreDropped) {
    // The row of a case is its place in this table, and the whole table stands in one pattern, so
    // it can hold at most 64 cases. Effect 0xE keeps its subcommand in the high half of the
    // parameter: {0xE, 0x93} is E93. A dropped effect expects command 0 and parameter 0, with its
    // name as the key under which the loss is counted.
    const std::vector<EffectCase> cases = {
        {0x0, 0x37, 0x0, 0x37, nullptr},  // arpeggio
        {0x1, 0x05, 0x1, 0x05, nullptr},
        {0x2, 0x05, 0x2, 0x05, nullptr},
        {0x3, 0x10, 0x3, 0x10, nullptr},
        {0x4, 0x46, 0x4, 0x46, nullptr},
        {0x5, 0x02, 0x5, 0x02, nullptr},
        {0x6, 0x20, 0x6, 0x20, nullptr},
        {0x7, 0x34, 0x7, 0x34, nullptr},
        {0x9, 0x10, 0x9, 0x10, nullptr},
        {0xA, 0x0F, 0xA, 0x0F, nullptr},
        {0xC, 0x50, 0xC, 0x40, nullptr},  // a volume above 64 is cut to 64
        {0xF, 0x1F, 0xF, 0x1F, nullptr},
        {0xF, 0x7D, 0xF, 0x7D, nullptr},
        {0xE, 0x12, 0xE, 0x12, nullptr},
        {0xE, 0x93, 0xE, 0x93, nullptr},
        {0xE, 0xC2, 0xE, 0xC2, nullptr},
        {0xE, 0xD3, 0xE, 0xD3, nullptr},
        {0xE, 0x5F, 0xE, 0x5F, nullptr},  // finetune -1 on a sample of finetune 0
        {0xF, 0x00, 0, 0, "F00 stop"},
        {0xE, 0x01, 0, 0, "E0x filter"},
        {0xE, 0x41, 0, 0, "vibrato waveforms"},
        {0xE, 0x31, 0, 0, "glissando"},
    };
    ModFile mod;
    mod.samples = {{.words = 2}};
    int row = 0;
    // Each effect stands beside a note, so even a dropped one leaves an event for ExpectEffects to
    // find; without the note the row could be empty and the check would stop there.
    for (const EffectCase& k : cases)
        mod.cells.push_back({.row = row++,
                             .period = 428,
                             .sample = 1,
                             .effect = uint8_t(k.effect),
                             .param = uint8_t(k.param)});
    Converted c = Convert(ModBytes(mod));
    ASSERT_TRUE(c.ok) << c.error;
    ExpectEffects(c, cases);
}

// E90 restarts the note it stands beside, which starts anyway; alone it does nothing.
TEST(ModConvert, E90WithoutANoteIsDropped) {
    ModFile mod;
    mod.samples = {{.words = 2}};
    mod.cells = {{.row = 0, .period = 428, .sample = 1},
                 {.row = 1, .effect = 0xE, .param = 0x90},
                 {.row = 2, .period = 428, .effect = 0xE, .param = 0x90}};
    Converted c = Convert(ModBytes(mod));
    ASSERT_TRUE(c.ok) << c.error;
    // With its only effect gone the cell holds nothing, so there is no event at all, rather than
    // one with command 0.
    EXPECT_EQ(EventAt(c, 0, 1, 0), nullptr);
    EXPECT_EQ(EventAt(c, 0, 2, 0)->parameter, 0x90);
    // Leaving out an E90 that does nothing changes no sound, so it must not be reported as a loss.
    EXPECT_TRUE(c.losses.dropped.empty());
}

// 900 plays from the offset last used on its channel, along the order the song plays in.
TEST(ModConvert, SampleOffsetZeroTakesTheLastOneOfItsChannel) {
    ModFile mod;
    mod.samples = {{.words = 2}};
    mod.orders = {0, 1, 0};
    mod.patterns = 2;
    // Channel 1 uses offset 0x20 in pattern 0 and 0x30 in pattern 1, while each 900 asks for the
    // last one. Channel 2 has a 900 of its own to show that the memory is not shared.
    mod.cells = {
        {.row = 0, .channel = 1, .period = 428, .sample = 1, .effect = 0x9, .param = 0x00},
        {.row = 1, .channel = 1, .period = 428, .effect = 0x9, .param = 0x20},
        {.row = 2, .channel = 1, .period = 428, .effect = 0x9, .param = 0x00},
        {.row = 2, .channel = 2, .period = 428, .effect = 0x9, .param = 0x00},
        {.pattern = 1, .row = 0, .channel = 1, .period = 428, .effect = 0x9, .param = 0x30}};
    Converted c = Convert(ModBytes(mod));
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(EventAt(c, 0, 0, 1)->parameter, 0x00);  // nothing used before: from byte 0
    EXPECT_EQ(EventAt(c, 0, 2, 1)->parameter, 0x20);
    EXPECT_EQ(EventAt(c, 0, 2, 2)->parameter, 0x00);  // another channel's offset is its own
    // Pattern 0 played again after pattern 1 takes pattern 1's offset: a pattern of its own.
    EXPECT_EQ(EventAt(c, 2, 0, 1)->parameter, 0x30);
    // Row 0 of pattern 0 needs offset 0x00 in order 0 but 0x30 in order 2. One pattern cannot hold
    // both, so the file's two patterns become three.
    EXPECT_EQ(c.module().patterns.size(), 3u);
}

// Each case lists the rows of the original in the order they are heard, up to where the song
// repeats. Comparing origins rather than converted patterns leaves the test independent of how the
// converter divides the rows into orders.
TEST(ModConvert, TheSongsCourseIsPlayedOutIntoTheOrderList) {
    struct Case {
        const char* what;
        std::vector<uint8_t> orders;
        std::vector<ModCell> cells;
        std::vector<std::string> played;
    };
    // The counts in E6x and EEx are extra playings, so a 2 gives three in all. The break's
    // parameter is two decimal digits: 0x16 means row 16, not 22. In the last two cases both
    // orders play pattern 0. The break on row 1 is not met again, because order 1 starts at row
    // 16, but B01 is: it leads back to row 0 of order 1, which has been played, and the list ends
    // after 11 + 11 rows.
    const Case cases[] = {
        {"E60 then E62 plays rows 0 to 3 three times",
         {0},
         {{.row = 0, .effect = 0xE, .param = 0x60}, {.row = 3, .effect = 0xE, .param = 0x62}},
         RowsOf(0, 0, 4) + RowsOf(0, 0, 4) + RowsOf(0, 0, 4) + RowsOf(0, 4, 60)},
        {"EE2 plays its row three times",
         {0},
         {{.row = 1, .effect = 0xE, .param = 0xE2}},
         RowsOf(0, 0, 2) + RowsOf(0, 1, 1) + RowsOf(0, 1, 1) + RowsOf(0, 2, 62)},
        {"D16 goes on at row 16 of the next order",
         {0, 0},
         {{.row = 1, .effect = 0xD, .param = 0x16}},
         RowsOf(0, 0, 2) + RowsOf(1, 16, 48)},
        {"B01 on the last order's row 10 repeats from order 1",
         {0, 0},
         {{.row = 10, .channel = 3, .effect = 0xB, .param = 0x01}},
         RowsOf(0, 0, 11) + RowsOf(1, 0, 11)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ModFile mod;
        mod.samples = {{.words = 2}};
        mod.orders = k.orders;
        mod.cells = k.cells;
        Converted c = Convert(ModBytes(mod));
        ASSERT_TRUE(c.ok) << c.error;
        EXPECT_EQ(PlayedRows(c), k.played);
        // Loops, delays, breaks and jumps are carried out in the order of the rows, so none of
        // them may count as dropped.
        EXPECT_TRUE(c.losses.dropped.empty());
    }
}

// The module format's own commands end what the module's breaks, jumps and loops did.
TEST(ModConvert, ShortRunsEndInABreakAndTheLastOrderJumpsBack) {
    ModFile mod;
    mod.samples = {{.words = 2}};
    mod.orders = {0, 1};
    mod.patterns = 2;
    // Order 0 ends after row 5 through D00, and order 1 after row 9 through B01. The volume slides
    // occupy channel 0 on both rows, so the closing command has to go on another channel or it
    // would overwrite a slide.
    mod.cells = {{.row = 5, .channel = 0, .period = 428, .sample = 1, .effect = 0xA, .param = 0x01},
                 {.row = 5, .channel = 1, .effect = 0xD, .param = 0},
                 {.pattern = 1, .row = 9, .channel = 0, .effect = 0xA, .param = 0x01},
                 {.pattern = 1, .row = 9, .channel = 1, .effect = 0xB, .param = 0x01}};
    Converted c = Convert(ModBytes(mod));
    ASSERT_TRUE(c.ok) << c.error;
    ASSERT_EQ(c.module().song.orders.size(), 2u);
    const Event* end = EventAt(c, 0, 5, 1);  // channel 0 has a command of its own there
    EXPECT_EQ(EventAt(c, 0, 5, 0)->command, modmaker::kVolumeSlide);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->command, modmaker::kPatternBreak);
    const Event* jump = EventAt(c, 1, 9, 1);
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->command, modmaker::kOrderJump);
    // The parameter is an index into the converted order list: the last order, 1, jumps back to
    // itself.
    EXPECT_EQ(jump->parameter, 1);
    EXPECT_EQ(EventAt(c, 1, 9, 0)->command, modmaker::kVolumeSlide);
}

// A pattern delay's further rows carry on the effects that act on every tick, without the
// row's note, and the fine slides, which the trackers apply on each playing of the row.
TEST(ModConvert, APatternDelayGoesOnWithTheRowsEffects) {
    ModFile mod;
    mod.samples = {{.words = 2}};
    // EE1 on channel 3 asks for one further playing of row 0. The other channels hold one effect
    // of each kind: a slide on every tick, a fine slide and a volume set once.
    mod.cells = {{.row = 0, .channel = 0, .period = 428, .sample = 1, .effect = 0xA, .param = 0x02},
                 {.row = 0, .channel = 1, .period = 428, .sample = 1, .effect = 0xE, .param = 0xA3},
                 {.row = 0, .channel = 2, .period = 428, .sample = 1, .effect = 0xC, .param = 0x20},
                 {.row = 0, .channel = 3, .effect = 0xE, .param = 0xE1}};
    Converted c = Convert(ModBytes(mod));
    ASSERT_TRUE(c.ok) << c.error;
    // Row 1 of the converted song is the second playing of row 0. A note or instrument here would
    // start the sample again, which a delay does not do.
    const Event* slide = EventAt(c, 0, 1, 0);
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->note, 0);
    EXPECT_EQ(slide->instrument, 0);
    EXPECT_EQ(slide->command, modmaker::kVolumeSlide);
    EXPECT_EQ(EventAt(c, 0, 1, 1)->parameter, 0xA3);
    // C20 has already set the volume on the first playing, so the second has nothing to carry on.
    EXPECT_EQ(EventAt(c, 0, 1, 2), nullptr);
    // The added row still names row 0 of the original as its origin.
    EXPECT_EQ(PlayedRows(c)[1], "0:0");
}

TEST(ModConvert, MoreChannelsAndFifteenSamples) {
    struct Case {
        const char* signature;
        int channels;
        const char* format;
        std::vector<uint8_t> balance;
    };
    // The side pattern of the first four channels repeats for the channels above them and is cut
    // off at the channel count, as with 6 and 11. The format's text takes "an" before 8 and 11.
    const Case cases[] = {
        {"8CHN", 8, "an 8-channel MOD (\"8CHN\")", {32, 96, 96, 32, 32, 96, 96, 32}},
        {"6CHN", 6, "a 6-channel MOD (\"6CHN\")", {32, 96, 96, 32, 32, 96}},
        {"2CHN", 2, "a 2-channel MOD (\"2CHN\")", {32, 96}},
        {"11CH", 11, "an 11-channel MOD (\"11CH\")", {32, 96, 96, 32, 32, 96, 96, 32, 32, 96, 96}},
        {"CD81", 8, "an 8-channel MOD (\"CD81\")", {32, 96, 96, 32, 32, 96, 96, 32}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.signature);
        ModFile mod;
        mod.signature = k.signature;
        mod.channels = k.channels;
        mod.samples = {{.words = 8}};
        // A note on the last channel of a later row checks the row width. With 8 channels it lies
        // (3 * 8 + 7) * 4 = 124 bytes into the pattern; read as 4 channels, that would be row 7,
        // channel 3.
        mod.cells = {{.row = 3, .channel = k.channels - 1, .period = 428, .sample = 1}};
        Converted c = Convert(ModBytes(mod));
        ASSERT_TRUE(c.ok) << c.error;
        EXPECT_EQ(c.conversion.format, k.format);
        EXPECT_EQ(c.module().song.channels, k.channels);
        EXPECT_EQ(EventAt(c, 0, 3, k.channels - 1)->note, 49);
        // Only the entries of the channels in use are compared.
        EXPECT_EQ(std::vector<uint8_t>(c.module().song.balance.begin(),
                                       c.module().song.balance.begin() + k.channels),
                  k.balance);
    }
}

TEST(ModConvert, AFifteenSampleModule) {
    ModFile mod;
    mod.samples = {{.words = 8, .volume = 30}};
    mod.cells = {{.row = 0, .period = 428, .sample = 1}};
    // The 15-sample layout: no signature, 15 sample headers.
    std::string bytes = ModBytes(mod);
    // Cuts out headers 16 to 31 (bytes 470 to 949) and the signature (1080 to 1083). What stays is
    // the title with 15 headers of 30 bytes, the 130 bytes of song length, restart byte and
    // orders, one pattern of 64 * 4 * 4 = 1024 bytes, and the sample's 8 words as 16 bytes.
    std::string old = bytes.substr(0, 20 + 15 * 30) + bytes.substr(950, 130) +
                      bytes.substr(1084, 1024) + bytes.substr(1084 + 1024, 16);
    Converted c = Convert(old);
    ASSERT_TRUE(c.ok) << c.error;
    // Without a signature to quote, the format is named by its number of samples.
    EXPECT_EQ(c.conversion.format, "a 15-sample MOD");
    EXPECT_EQ(c.module().instruments[0].volume, 30);
    EXPECT_EQ(c.module().instruments[0].mid_c_rate, 8287);
    EXPECT_EQ(EventAt(c, 0, 0, 0)->note, 49);
}

TEST(ModConvert, SampleLoopsInBytesInsideTheSample) {
    struct Case {
        const char* what;
        // The file's values, in words; the expected start and end below are in bytes.
        uint16_t start_words, loop_words;
        bool looped;
        uint32_t start, end;
    };
    // The sample is 8 words, or 16 bytes, long. Start 2 and length 4 give bytes 4 to 12, the end
    // being one past the last byte. Start 4 and length 10 would end at 28 and are cut to 16.
    const Case cases[] = {
        {"a loop of one word is none", 0, 1, false, 0, 0},
        {"a loop inside", 2, 4, true, 4, 12},
        {"a loop past the end is cut at the end", 4, 10, true, 8, 16},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ModFile mod;
        mod.samples = {{.words = 8, .loop_start_words = k.start_words, .loop_words = k.loop_words}};
        mod.cells = {{.row = 0, .period = 428, .sample = 1}};
        Converted c = Convert(ModBytes(mod));
        ASSERT_TRUE(c.ok) << c.error;
        ASSERT_EQ(c.module().instruments.size(), 1u);
        const modmaker::Instrument& inst = c.module().instruments[0];
        EXPECT_EQ(inst.looped, k.looped);
        // Without a loop the start and end say nothing, so they are not compared.
        if (k.looped) {
            EXPECT_EQ(inst.loop_start, k.start);
            EXPECT_EQ(inst.loop_end, k.end);
        }
    }
}

}  // namespace
