// S3M, XM and IT files made here through the converter: notes, rates and samples, each
// format's effects on the module format's commands, what XM instruments bring and lose,
// and the files that are refused, each refusal naming what the file is.
#include <gtest/gtest.h>

#include <cmath>

#include "conversion.h"
#include "mod_bytes.h"
#include "tracker_bytes.h"

namespace {

using namespace modmaker_test;
using modmaker::Event;

constexpr int kC4 = 49;

// Each case on a row of its own, channel 0, beside a note C-4 of instrument 1.
void ExpectFormatEffects(std::string (*bytes)(const TrackerFile&),
                         const std::vector<EffectCase>& cases) {
    // All cases share one song and one channel, so an effect with parameter 0 can take up the
    // value of a row above it. The order of the cases therefore matters, and the default pattern
    // has room for 64.
    TrackerFile file;
    int row = 0;
    for (const EffectCase& k : cases)
        file.cells.push_back(
            {.row = row++, .note = kC4, .instrument = 1, .effect = k.effect, .param = k.param});
    Converted c = Convert(bytes(file));
    // A failed ASSERT leaves only this helper and not the test that called it, so the check on the
    // cases stays inside it.
    ASSERT_TRUE(c.ok) << c.error;
    ExpectEffects(c, cases);
}

TEST(S3mConvert, NotesRatesSamplesAndBalance) {
    TrackerFile file;
    // A rate of 16726 is twice 8363, so a rate that was ignored and left at the default would
    // show. The second sample has no loop and is 16-bit, which covers the other branch of each.
    file.samples = {{.frames = 8, .rate = 16726, .loop_start = 2, .loop_end = 6, .volume = 50},
                    {.frames = 8, .sixteen_bit = true}};
    file.cells = {{.row = 0, .channel = 0, .note = kC4, .instrument = 1, .volume = 32},
                  {.row = 1, .channel = 1, .note = kC4 + 13, .instrument = 2},
                  {.row = 2, .channel = 1, .note = kNoteOff}};
    Converted c = Convert(S3mBytes(file));
    ASSERT_TRUE(c.ok) << c.error;
    const modmaker::Module& m = c.module();
    EXPECT_EQ(c.conversion.format, "an S3M module");
    EXPECT_EQ(m.song.name, "tiny tune");
    EXPECT_EQ(m.song.channels, 4);
    // The places are not mirrored: ST3's defaults of 3 and 12 out of 16 give 3 * 8 = 24 and 12 * 8
    // = 96 where the middle is 64.
    EXPECT_EQ(m.song.balance[0], 24);  // ST3's left and right channels
    EXPECT_EQ(m.song.balance[1], 96);
    const Event* first = EventAt(c, 0, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->note, kC4);
    EXPECT_EQ(first->volume, 32);
    EXPECT_EQ(EventAt(c, 0, 1, 1)->note, kC4 + 13);
    EXPECT_EQ(EventAt(c, 0, 2, 1)->volume, 0);  // a note cut silences the channel
    ASSERT_EQ(m.instruments.size(), 2u);
    EXPECT_EQ(m.instruments[0].mid_c_rate, 16726);
    EXPECT_EQ(m.instruments[1].mid_c_rate, 8363);
    EXPECT_EQ(m.instruments[0].volume, 50);
    std::vector<int8_t> high_bytes;  // a 16-bit sample keeps its high byte
    for (int i = 0; i < 8; ++i) high_bytes.push_back(int8_t(SampleValue(2, i)));
    EXPECT_EQ(m.instruments[1].data, high_bytes);
    EXPECT_TRUE(m.instruments[0].looped);
    EXPECT_EQ(m.instruments[0].loop_start, 2u);
    EXPECT_EQ(m.instruments[0].loop_end, 6u);
    EXPECT_FALSE(m.instruments[1].looped);
}

// An F in one half of a D, E or F parameter marks a fine slide, which moves to command 0xE with
// the other half as its amount: D4F becomes EA4 and EF3 becomes E23. The quartered cases are 8 / 4
// = 2, in EE8 to E22 and in U28 to 422. Cases with parameter 0 must stay right after the slide or
// offset they repeat.
TEST(S3mConvert, EffectsMapToCommandsOrAreDropped) {
    ExpectFormatEffects(
        S3mBytes,
        {{'A', 0x06, 0xF, 0x06, nullptr}, {'T', 0x80, 0xF, 0x80, nullptr},
         {'D', 0x04, 0xA, 0x04, nullptr}, {'D', 0x00, 0xA, 0x04, nullptr},  // the last one again
         {'D', 0x40, 0xA, 0x40, nullptr}, {'D', 0x4F, 0xE, 0xA4, nullptr},  // fine up
         {'D', 0xF4, 0xE, 0xB4, nullptr},                                   // fine down
         {'E', 0x10, 0x2, 0x10, nullptr}, {'E', 0xF3, 0xE, 0x23, nullptr},  // fine
         {'E', 0xE8, 0xE, 0x22, nullptr},                                   // extra fine: a quarter
         {'F', 0x10, 0x1, 0x10, nullptr}, {'F', 0x00, 0x1, 0x10, nullptr},
         {'F', 0xF2, 0xE, 0x12, nullptr}, {'G', 0x10, 0x3, 0x10, nullptr},
         {'H', 0x46, 0x4, 0x46, nullptr}, {'J', 0x37, 0x0, 0x37, nullptr},
         {'K', 0x02, 0x6, 0x02, nullptr}, {'L', 0x20, 0x5, 0x20, nullptr},
         {'O', 0x10, 0x9, 0x10, nullptr}, {'O', 0x00, 0x9, 0x10, nullptr},
         {'Q', 0x03, 0xE, 0x93, nullptr}, {'R', 0x34, 0x7, 0x34, nullptr},
         {'S', 0xC2, 0xE, 0xC2, nullptr}, {'S', 0xD2, 0xE, 0xD2, nullptr},
         {'U', 0x28, 0x4, 0x22, nullptr},  // fine vibrato: a quarter of the depth
         {'X', 0x40, 0x8, 64, nullptr},   {'V', 0x20, 0, 0, "global volume"},
         {'I', 0x23, 0, 0, "tremor"}});
}

TEST(S3mConvert, BreaksLoopsAndDelaysArePlayedOut) {
    TrackerFile file;
    file.orders = {0, 0};
    // SB0 marks row 0 and SB1 goes back to it once, so rows 0 and 1 play twice. SE1 holds row 2
    // for one more row's time, written out as a second row 2. S3M reads the break's C10 as decimal
    // digits, row 10, which leaves 64 - 10 = 54 rows of the second order.
    file.cells = {{.row = 0, .effect = 'S', .param = 0xB0},
                  {.row = 1, .effect = 'S', .param = 0xB1},
                  {.row = 2, .effect = 'S', .param = 0xE1},
                  {.row = 3, .effect = 'C', .param = 0x10}};
    Converted c = Convert(S3mBytes(file));
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(PlayedRows(c), RowsOf(0, 0, 2) + RowsOf(0, 0, 2) + RowsOf(0, 2, 1) + RowsOf(0, 2, 2) +
                                 RowsOf(1, 10, 54));
}

TEST(XmConvert, RatesLoopsRowsAndTheVolumeColumn) {
    TrackerFile file;
    file.pattern_rows = {32};
    file.samples = {
        {.frames = 16, .relative_note = 12, .loop_start = 4, .loop_end = 12, .ping_pong = true},
        {.frames = 8, .finetune = -16, .sixteen_bit = true}};
    // XM's volume column mixes settings and effects. 30h sets the volume to 30h - 10h = 32, F0h is
    // a tone portamento and 65h slides down by 5.
    file.cells = {{.row = 0, .channel = 0, .note = kC4, .instrument = 1, .volume = 0x30},
                  {.row = 1, .channel = 0, .volume = 0xF0, .effect = 0xA, .param = 0x02},
                  {.row = 2, .channel = 0, .volume = 0x65},
                  {.row = 3, .channel = 0, .note = kNoteOff},
                  {.row = 4, .channel = 1, .note = kC4, .instrument = 2}};
    Converted c = Convert(XmBytes(file));
    ASSERT_TRUE(c.ok) << c.error;
    const modmaker::Module& m = c.module();
    EXPECT_EQ(c.conversion.format, "an XM module");
    EXPECT_EQ(EventAt(c, 0, 0, 0)->volume, 32);
    // A tone portamento in the volume column beside a volume slide: the command of both.
    EXPECT_EQ(EventAt(c, 0, 1, 0)->command, modmaker::kPortamentoVolumeSlide);
    EXPECT_EQ(EventAt(c, 0, 1, 0)->parameter, 0x02);
    EXPECT_EQ(EventAt(c, 0, 2, 0)->command, modmaker::kVolumeSlide);
    EXPECT_EQ(EventAt(c, 0, 2, 0)->parameter, 0x05);
    EXPECT_EQ(EventAt(c, 0, 3, 0)->volume, 0);  // a note-off without an envelope: silence
    // 32 rows end in a break.
    EXPECT_EQ(PlayedRows(c), RowsOf(0, 0, 32));
    // No cell was put on row 31, so the conversion itself added this event.
    ASSERT_TRUE(EventAt(c, 0, 31, 0));
    EXPECT_EQ(EventAt(c, 0, 31, 0)->command, modmaker::kPatternBreak);

    // A relative note of 12 semitones doubles the rate: 8363 * 2 = 16726.
    EXPECT_EQ(m.instruments[0].mid_c_rate, 16726);  // an octave up
    // Finetune has 128 steps to a semitone, so -16 is an eighth of a semitone down, or 1/96 of an
    // octave, which gives about 8303.
    EXPECT_EQ(m.instruments[1].mid_c_rate, std::lround(8363 * std::exp2(-1.0 / 96)));
    // The ping-pong loop forward, then backward between its ends.
    const modmaker::Instrument& pong = m.instruments[0];
    // Frames 0 to 11 are kept, then 10 down to 5 are added, 12 + 6 = 18. The turning frames 11 and
    // 4 are not doubled, since the loop goes on at frame 4 by itself. Frames 12 to 15 lay after
    // the loop and are gone.
    ASSERT_EQ(pong.data.size(), 18u);
    EXPECT_EQ(pong.loop_start, 4u);
    EXPECT_EQ(pong.loop_end, 18u);
    EXPECT_EQ(pong.data[11], SampleValue(1, 11));
    EXPECT_EQ(pong.data[12], SampleValue(1, 10));
    EXPECT_EQ(pong.data[17], SampleValue(1, 5));
    EXPECT_EQ(m.instruments[1].data[3], SampleValue(2, 3));
}

// With linear slides, 10h is a semitone a tick, which has to become a step in periods. From 428, a
// semitone up is about 404, a step of 24, and a semitone down about 453, a step of 25, so the two
// directions differ.
TEST(XmConvert, EffectsMapToCommandsOrAreDropped) {
    ExpectFormatEffects(XmBytes,
                        {{0x1, 0x10, 0x1, 24, nullptr},  // a semitone up from period 428
                         {0x2, 0x10, 0x2, 25, nullptr},
                         {0x2, 0x00, 0x2, 25, nullptr},  // XM's memory: the last one again
                         {0x3, 0x10, 0x3, 25, nullptr},
                         {0xA, 0x20, 0xA, 0x20, nullptr},
                         {0xF, 0x08, 0xF, 0x08, nullptr},
                         {0xE, 0x94, 0xE, 0x94, nullptr},
                         {0x10, 0x20, 0, 0, "global volume"},
                         {0x19, 0x20, 0, 0, "panning slides"},
                         {0x14, 0x03, 0xE, 0xC3, nullptr}});  // a key-off on tick 3 cuts there
}

TEST(XmConvert, SlidesOfAnAmigaFrequencyModuleStayInPeriods) {
    TrackerFile file;
    // In this mode the file's slides already count in periods, so 10h must come through as it is
    // and not as the 24 of a linear slide.
    file.linear_slides = false;
    file.cells = {{.row = 0, .note = kC4, .instrument = 1, .effect = 0x1, .param = 0x10}};
    Converted c = Convert(XmBytes(file));
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(EventAt(c, 0, 0, 0)->parameter, 0x10);
}

TEST(XmConvert, WhatTheInstrumentsCannotBringIsSaid) {
    TrackerFile file;
    file.volume_envelope = true;
    // Both samples fall into one instrument, and only one can be carried. Key 48 belongs to the
    // second, so the first frame must be SampleValue(2, 0) = 32 and not the 16 of the first
    // sample.
    file.split_keys = true;
    file.samples = {{.frames = 8}, {.frames = 8}};
    file.cells = {{.row = 0, .note = kC4, .instrument = 1}};
    Converted c = Convert(XmBytes(file));
    ASSERT_TRUE(c.ok) << c.error;
    ASSERT_EQ(c.module().instruments.size(), 1u);
    EXPECT_EQ(c.module().instruments[0].data[0], SampleValue(2, 0));  // the middle key's
    // The whole list is compared, so a further loss or another order of the notes fails the test.
    EXPECT_EQ(c.losses.notes, (std::vector<std::string>{
                                  "not carried: volume envelopes",
                                  "instrument 1: the sample of the middle key plays every note"}));
}

// As in the tracker XM modules come from: the row a pattern loop went back to is where the
// next pattern starts.
TEST(XmConvert, AfterAPatternLoopTheNextPatternStartsAtItsRow) {
    TrackerFile file;
    file.pattern_rows = {8, 16};
    file.orders = {0, 1};
    // E60 on row 2 marks the loop's start and E61 on row 3 goes back once: rows 0 to 3, then 2 to
    // 7. The second pattern then starts at row 2 and plays 16 - 2 = 14 rows.
    file.cells = {{.row = 2, .effect = 0xE, .param = 0x60},
                  {.row = 3, .effect = 0xE, .param = 0x61}};
    Converted c = Convert(XmBytes(file));
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(PlayedRows(c), RowsOf(0, 0, 4) + RowsOf(0, 2, 6) + RowsOf(1, 2, 14));
}

TEST(ItConvert, NotesSlidesAndBreaks) {
    TrackerFile file;
    file.orders = {0, 0};
    // The delay on row 1 is played out as a second row 1, so the rows run 0, 1, 1, 2. The break on
    // row 2 then leaves 64 - 16 = 48 rows of the second order.
    file.cells = {{.row = 0, .note = kC4, .instrument = 1, .effect = 'E', .param = 0x10},
                  {.row = 1, .effect = 'S', .param = 0xE1},
                  {.row = 2, .effect = 'C', .param = 0x10}};
    Converted c = Convert(ItBytes(file));
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.conversion.format, "an IT module");
    EXPECT_EQ(c.module().instruments[0].mid_c_rate, 8363);
    EXPECT_EQ(EventAt(c, 0, 0, 0)->note, kC4);
    EXPECT_EQ(EventAt(c, 0, 0, 0)->command, modmaker::kSlideDown);
    // IT's linear slide of 10h is a semitone a tick, as in XM, so from period 428 it also becomes
    // 25.
    EXPECT_EQ(EventAt(c, 0, 0, 0)->parameter, 25);
    // IT's break counts its row in plain numbers: C10 is row 16.
    EXPECT_EQ(PlayedRows(c), RowsOf(0, 0, 2) + RowsOf(0, 1, 2) + RowsOf(1, 16, 48));
}

TEST(Refusals, SayWhatTheFileIs) {
    TrackerFile wide;
    // The note sits on the last channel, so the full width is in use.
    wide.channels = 32;
    wide.cells = {{.row = 0, .channel = 31, .note = kC4, .instrument = 1}};
    TrackerFile seventeen;
    // The header declares 20 channels but the last note is on index 16, and the message says 17:
    // channels are counted up to the last one used.
    seventeen.channels = 20;
    seventeen.cells = {{.row = 0, .channel = 16, .note = kC4, .instrument = 1}};
    TrackerFile many;
    many.samples.assign(101, TrackerSample{.frames = 2});
    // The note plays the last instrument, so the one past the limit of 100 is in use.
    many.cells = {{.row = 0, .note = kC4, .instrument = 101}};
    ModFile endless;  // 128 orders of a pattern that plays itself 16 times
    // Parameter 6Fh repeats the pattern 15 times after its first pass, so an order plays 16 * 64 =
    // 1024 rows. Eight orders reach the limit of 8192, and the list has 128.
    endless.samples = {{.words = 2}};
    endless.orders.assign(128, 0);
    endless.cells = {{.row = 0, .effect = 0xE, .param = 0x60},
                     {.row = 63, .effect = 0xE, .param = 0x6F}};
    TrackerFile skipped;  // an order list naming only a pattern the file does not hold
    skipped.orders = {5};
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The XM cut to 70 bytes keeps its opening signature but ends inside the header, so it is
    // still named as an XM. The plain text has no signature and gets the general message.
    const Case cases[] = {
        {"an XM whose orders play nothing", XmBytes(skipped),
         "an XM module whose order list plays no pattern"},
        {"text", "channel a 64\nnotes\n", "not a tracker module that libxmp reads"},
        {"an XM cut short", XmBytes(TrackerFile{}).substr(0, 70),
         "an XM module that libxmp cannot read: it is damaged or cut short"},
        {"an IT of 32 channels", ItBytes(wide),
         "an IT module with 32 channels: at most 16 are played"},
        {"an XM of 17 channels", XmBytes(seventeen),
         "an XM module with 17 channels: at most 16 are played"},
        {"an XM of 101 instruments", XmBytes(many),
         "an XM module with 101 instruments: at most 100 are carried"},
        {"a MOD that plays too long", ModBytes(endless),
         "a 4-channel MOD (\"M.K.\") that plays more than 8192 rows before it repeats"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Converted c = Convert(k.bytes);
        EXPECT_FALSE(c.ok);
        // A position of 0 means that the error begins with the message; text may still follow it.
        EXPECT_EQ(c.error.find(k.message), 0u) << c.error;
    }
}

}  // namespace
