// The song source reader: what a small source becomes, and the mistakes it names by line.
#include "song_source.h"

#include <gtest/gtest.h>

#include "synth.h"

namespace {

using modmaker::Event;
using modmaker::Module;

// Gives nullptr for a channel with no event in the row, which the test below counts on to tell an
// empty row from a note off.
const Event* EventAt(const Module& m, int pattern, int row, int channel) {
    for (const Event& e : m.patterns[pattern].rows[row])
        if (e.channel == channel) return &e;
    return nullptr;
}

TEST(SongSource, TracksPlacedOnChannels) {
    // Channels are numbered from 0 and instruments from 1 in the order they are declared: drums is
    // channel 0 and tune 1, k is instrument 1 and t 2. `beat` strikes k by name, while `line` gets
    // t from its track statement, which is what lets its steps be plain notes.
    const char* source =
        "title Tiny\n"
        "speed 4\n"
        "tempo 140\n"
        "channel drums 10   # left\n"
        "channel tune 120\n"
        "instrument k kick\n"
        "instrument t tone octave=1 level=0.5 volume=60\n"
        "track beat\n"
        "    k . ^ k/v20\n"
        "track line t\n"
        "    C-4/461 - . C#4/A02 -\n"
        "pattern p\n"
        "    drums: beat*2 ~2 beat\n"
        "    tune: line+2 shift=1 scale=50\n"
        "order p p\n";
    Module m;
    std::string error;
    ASSERT_TRUE(modmaker::read_song_source(source, &m, &error)) << error;
    EXPECT_EQ(m.song.name, "Tiny");
    EXPECT_EQ(m.song.speed, 4);
    EXPECT_EQ(m.song.tempo, 140);
    EXPECT_EQ(m.song.channels, 2);
    EXPECT_EQ(m.song.balance[0], 10);
    EXPECT_EQ(m.song.balance[1], 120);
    // Both entries name pattern 0: a pattern played twice is stored once.
    EXPECT_EQ(m.song.orders, (std::vector<uint8_t>{0, 0}));
    ASSERT_EQ(m.instruments.size(), 2u);
    ASSERT_EQ(m.patterns.size(), 1u);

    struct Row {
        int row, channel;
        bool present;
        uint8_t note, instrument, volume, command, parameter;
    };
    // The drums play `beat` twice over rows 0 to 7, rest for two rows and start again at row 10.
    // The five steps of `line` start at row 1 and so fill rows 1 to 5. Volume 0xFF stands where
    // the step sets none; /v20 gives 20, and scale=50 turns volume=60 into 30.
    const Row rows[] = {
        {0, 0, true, 49, 1, 0xFF, 0, 0},  // a drum name strikes its instrument at C-4
        {1, 0, false, 0, 0, 0, 0, 0},
        {2, 0, true, 0, 0, 0xFF, 0xE, 0xC0},  // note off
        {3, 0, true, 49, 1, 20, 0, 0},
        {4, 0, true, 49, 1, 0xFF, 0, 0},  // the repeat
        {8, 0, false, 0, 0, 0, 0, 0},     // ~2
        {9, 0, false, 0, 0, 0, 0, 0},
        {10, 0, true, 49, 1, 0xFF, 0, 0},
        // octave=1 moves notes up 12, +2 transposes, shift=1 starts a row late, scale=50
        // halves the instrument's volume
        {0, 1, false, 0, 0, 0, 0, 0},
        {1, 1, true, 49 + 12 + 2, 2, 30, 0x4, 0x61},
        {2, 1, true, 0, 0, 0xFF, 0x4, 0x61},  // '-' goes on with the vibrato
        {3, 1, false, 0, 0, 0, 0, 0},
        {4, 1, true, 50 + 12 + 2, 2, 30, 0xA, 0x02},
        {5, 1, true, 0, 0, 0xFF, 0xA, 0x02},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(r.row) + " channel " + std::to_string(r.channel));
        const Event* e = EventAt(m, 0, r.row, r.channel);
        // Presence is asserted first, so past it a null pointer can only be a row meant to be
        // empty, and is skipped.
        ASSERT_EQ(e != nullptr, r.present);
        if (!e) continue;
        EXPECT_EQ(e->note, r.note);
        EXPECT_EQ(e->instrument, r.instrument);
        EXPECT_EQ(e->volume, r.volume);
        EXPECT_EQ(e->command, r.command);
        EXPECT_EQ(e->parameter, r.parameter);
    }
}

TEST(SongSource, SynthesizedTonesLoopWholeCycles) {
    Module m;
    std::string error;
    ASSERT_TRUE(modmaker::read_song_source(
        "channel a 64\n"
        "instrument pad tone octave=1 detune=1 attack=0.1 decay=0.1 level=0.8\n"
        "instrument pluck tone level=0\n"
        "instrument kick kick\n"
        "track t pad\n    C-4\npattern p\n    a: t\norder p\n",
        &m, &error))
        << error;
    // Instruments keep the order of their statements: pad is 0, pluck 1, kick 2.
    const modmaker::Instrument& pad = m.instruments[0];
    ASSERT_TRUE(pad.looped);
    EXPECT_EQ(pad.mid_c_rate, modmaker::kToneRate);
    // A loop that held part of a cycle would jump in phase at each repeat.
    EXPECT_EQ((pad.loop_end - pad.loop_start) % (modmaker::kCycleSamples * 2), 0u);
    EXPECT_EQ(pad.loop_end, pad.data.size());
    // The loop closes: the sample after its end would be its first one again, so the last
    // step of the loop is no bigger than the steps inside it.
    int inner = 0;
    // Starts one past the loop's start, because each step is measured back to the sample before
    // it, and the step into loop_start is not part of the loop.
    for (uint32_t i = pad.loop_start + 1; i < pad.loop_end; ++i)
        inner = std::max(inner, std::abs(pad.data[i] - pad.data[i - 1]));
    EXPECT_LE(std::abs(pad.data[pad.loop_start] - pad.data[pad.loop_end - 1]), inner);
    // The chorus swells gently: no cycle of the loop is much quieter than another.
    const size_t cycle = modmaker::kCycleSamples * 2;
    double loudest = 0, quietest = 1e9;
    // The loop length is a multiple of `cycle`, so the blocks cover it with none left over.
    for (uint32_t at = pad.loop_start; at + cycle <= pad.loop_end; at += cycle) {
        double energy = 0;
        // Squares are summed so that both signs add up. The factor 3 allowed below is in energy,
        // about 1.7 in amplitude.
        for (size_t i = at; i < at + cycle; ++i) energy += pad.data[i] * pad.data[i];
        loudest = std::max(loudest, energy);
        quietest = std::min(quietest, energy);
    }
    EXPECT_LT(loudest, 3 * quietest);
    EXPECT_FALSE(m.instruments[1].looped);  // level 0 dies away
    EXPECT_EQ(m.instruments[2].mid_c_rate, modmaker::kDrumRate);
    EXPECT_EQ(m.instruments[2].data.back(), 0);  // drums end in silence
}

TEST(SongSource, MistakesAreNamedWithTheirLine) {
    const std::string head = "channel a 64\ninstrument k kick\ninstrument t tone\n";
    struct Case {
        std::string source;
        const char* message;
    };
    // `n*64 n` is 64 + 1 = 65 rows, one over a pattern's 64. C-4 is note 49, so B-7 is 96 and +1
    // takes it to 97, out of range. The last two messages are matched without a line, since a
    // missing statement has none.
    const Case cases[] = {
        {"bogus 1\n", "line 1: unknown statement \"bogus\""},
        {"    k k\n", "line 1: an indented line belongs under a track or a pattern"},
        {"channel a 200\n", "line 1: channel NAME BALANCE"},
        {"tempo 10\n", "line 1: tempo takes one number, 32 to 255"},
        {head + "instrument k kick\n", "line 4: instrument k is defined twice"},
        {head + "instrument x organ\n", "line 4: unknown instrument kind \"organ\""},
        {head + "instrument x tone wave=noise\n", "line 4: unknown wave \"noise\""},
        {head + "instrument x tone decay=9\n", "line 4: setting decay=9"},
        {head + "instrument x tone speed=1\n", "line 4: unknown setting \"speed\""},
        {head + "instrument x tone harmonics=20\n", "line 4: octave=0 holds at most 15"},
        {head + "instrument C-4 kick\n", "line 4: \"C-4\" cannot name an instrument"},
        {head + "track n\n    C-4\n", "line 5: \"C-4\": the track has no instrument"},
        {head + "track n t\n    H-4\n", "line 5: \"H-4\": not a note"},
        {head + "track n t\n    C-4/v99\n", "line 5: \"v99\": a volume is v0 to v64"},
        {head + "track n t\n    C-4/A0\n", "line 5: \"A0\": a modifier is"},
        {head + "track n t\n    C-4@bell\n", "line 5: \"C-4@bell\": no instrument bell"},
        {head + "track n t\n    C-4\npattern p\n    a: n*64 n\n", "line 7: channel a: has 65 rows"},
        {head + "track n t\n    B-7\npattern p\n    a: n+1\n",
         "line 7: \"n+1\": a note goes outside"},
        {head + "pattern p\n    a: nothing\n", "line 5: no track nothing"},
        {head + "pattern p\n    b: ~4\n", "line 5: \"b:\": a pattern line starts with a channel"},
        {head + "pattern p\n    a: ~4\n    a: ~4\n", "line 6: channel a: is given twice"},
        {head + "order p\n", "line 4: no pattern p"},
        {head + "pattern p\n", "no order statement"},
        {"order\n", "no channel statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Module m;
        std::string error;
        EXPECT_FALSE(modmaker::read_song_source(c.source, &m, &error));
        // Only a part of the message has to match, so the wording after it may change, but a line
        // number given in the table is part of the match.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
