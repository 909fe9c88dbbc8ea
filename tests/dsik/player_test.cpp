// The player's channel state tick by tick over small modules built in memory: each case
// lists, for every tick it plays, the fields that tick must leave (channel 0 unless the
// key says "c1."); "-" checks nothing at that tick.
#include "platform/dsik/player.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/dsik/mixer.h"
#include "platform/dsik/pitch.h"
#include "song_fixture.h"

namespace {

using namespace pc::dsik;
using dsik_test::Ev;
using dsik_test::Rows;

// At 44100 Hz a sample of rate 8363 moves 100 x 8363 / 44100 = 18.96 bytes between two ticks, and
// `pos` shows whole bytes, so it reads 18, then 37. An octave lower, at period 856, three ticks
// move it 28.4 bytes and it reads 28. Another number here shifts the positions the cases list.
constexpr int kFramesBetweenTicks = 100;

// One field of the state after a tick.
int Field(const Music& music, const Mixer& mixer, std::string key) {
    int c = 0;
    // Starting at 0, rfind can match only at the very beginning, so this is a prefix test. Cutting
    // the three characters lets both channels share the names below; song-wide keys such as `row`
    // ignore the channel.
    if (key.rfind("c1.", 0) == 0) {
        c = 1;
        key = key.substr(3);
    }
    const Channel& ch = music.channel[static_cast<size_t>(c)];
    if (key == "per") return ch.period;
    // The period heard now, which arpeggio and vibrato move while `per` stays: with arpeggio 37 on
    // period 428, `snd` reads 360 on tick 1 and `per` still 428.
    if (key == "snd") return ch.sounding_period;
    if (key == "vol") return ch.volume;
    if (key == "svol") return ch.sounding_volume;
    if (key == "note") return ch.note;
    // The note in the row's event, 0 on a row without one, whereas `note` is what the channel
    // holds: when 0ED2 delays note 49, `note` stays 37 until tick 2.
    if (key == "ev") return ch.event.note;
    if (key == "inst") return ch.instrument;
    if (key == "rate") return static_cast<int>(ch.rate);
    if (key == "target") return ch.target;
    if (key == "bal") return ch.balance;
    if (key == "order") return music.order;
    if (key == "pattern") return music.pattern;
    if (key == "row") return music.row;
    if (key == "speed") return music.speed;
    if (key == "tempo") return music.tempo;
    if (key == "marker") return music.marker;
    if (key == "playing") return mixer.voice(c).playing ? 1 : 0;
    if (key == "pos") return static_cast<int>(mixer.voice(c).byte());
    if (key == "mvol") return mixer.volume(c);
    if (key == "freq") return static_cast<int>(mixer.frequency(c));
    // An unknown key fails the test by itself; the 0 returned only lets the run go on, and a
    // listed value of 0 cannot hide the failure.
    ADD_FAILURE() << "no field " << key;
    return 0;
}

struct Case {
    const char* name;
    std::vector<std::string> patterns;  // packed rows of pattern 0, 1, ...
    std::vector<int> orders;
    // Ticks per row at the start. At speed 3, entries 0 to 2 of `after` belong to row 0 and 3 to 5
    // to row 1, unless a command changes the speed.
    int speed;
    // After tick i: "key=value key=value ..." (the row of the state is that of tick i;
    // order, pattern and row already name where the song goes next).
    std::vector<std::string> after;
};

// The plain slides rest on a row's first tick: at speed 3, command 3 with 0x20 leaves period 856
// there, then takes 32 a tick, 824 and 792. Vibrato 0x88 moves 8 places through the half sine a
// tick: S = 180 gives 180 x 8 / 128 = 11 (439), S = 255 gives 15 (443). Its place carries over to
// the next row, whose first tick does not move it. Tremolo's numbers fit a division by 64: 180
// gives 22 (volume 62), 255 gives 31, and 71 is cut to 64.
const Case kCases[] = {
    {"an instrument without a note changes volume and rate at once, the sound plays on",
     {Rows({{0, Ev(0, 49, 1)}, {1, Ev(0, 0, 2)}})},
     {0},
     1,
     {"note=49 rate=8363 vol=40 per=428 pos=0", "inst=2 rate=16726 vol=20 svol=20 per=428 pos=18"}},
    {"a note with command 3 glides toward it, a later 5 glides on and slides the volume",
     {Rows({{0, Ev(0, 37, 1)}, {1, Ev(0, 49, 0, -1, 0x3, 0x20)}, {2, Ev(0, 0, 0, -1, 0x5, 0x02)}})},
     {0},
     3,
     {"per=856", "-", "-", "per=856 target=428 note=49 pos=28", "per=824", "per=792",
      "per=792 vol=40", "per=760 vol=38", "per=728 vol=36"}},
    {"command 3 with speed 0 keeps the last speed and the target; it stops there",
     {Rows({{0, Ev(0, 49, 1)}, {1, Ev(0, 48, 0, -1, 0x3, 0x10)}, {2, Ev(0, 0, 0, -1, 0x3, 0x00)}})},
     {0},
     3,
     {"per=428", "-", "-", "target=453", "per=444", "per=453", "per=453", "per=453", "per=453"}},
    {"0D16 goes on at row 16 of the next order",
     {Rows({{0, Ev(0, 0, 0, -1, 0xD, 0x16)}}), Rows({{15, Ev(0, 13, 1)}, {16, Ev(0, 61, 1)}})},
     {0, 1},
     1,
     {"order=1 row=16", "ev=61 row=17"}},
    {"a break to row 64 or beyond goes to row 0 of the next order",
     {Rows({{0, Ev(0, 0, 0, -1, 0xD, 0x70)}}), Rows({{0, Ev(0, 25, 1)}})},
     {0, 1},
     1,
     {"order=1 row=0", "ev=25"}},
    {"0F1F sets the speed to 31, 0F20 the tempo to 32, 0F00 nothing",
     {Rows({{0, Ev(0, 0, 0, -1, 0xF, 0x1F)},
            {1, Ev(0, 0, 0, -1, 0xF, 0x20)},
            {2, Ev(0, 0, 0, -1, 0xF, 0x00)}})},
     {0},
     1,
     {"speed=31 tempo=125 row=0"}},
    {"0F20 and 0F00 on rows of speed 1",
     {Rows({{0, Ev(0, 0, 0, -1, 0xF, 0x20)}, {1, Ev(0, 0, 0, -1, 0xF, 0x00)}})},
     {0},
     1,
     {"tempo=32 speed=1", "tempo=32 speed=1"}},
    {"orders 0, 200, 1 play pattern 0, then 1, then 0 again",
     {Rows({{0, Ev(0, 1, 1, -1, 0xD, 0x00)}}), Rows({{0, Ev(0, 2, 1, -1, 0xD, 0x00)}})},
     {0, 200, 1},
     1,
     {"ev=1 order=2 pattern=1", "ev=2 order=0 pattern=0", "ev=1 order=2"}},
    {"an order naming a pattern that was not loaded is skipped",
     {Rows({{0, Ev(0, 1, 1, -1, 0xD, 0x00)}}), Rows({{0, Ev(0, 2, 1, -1, 0xD, 0x00)}})},
     {0, 9, 1},
     1,
     {"ev=1 order=2 pattern=1", "ev=2 order=0"}},
    {"a position jump goes to its order at row 0; 0B80 and above set the marker",
     {Rows({{0, Ev(0, 0, 0, -1, 0xB, 0x02)}}), Rows({{0, Ev(0, 2, 1)}}),
      Rows({{0, Ev(0, 3, 1, -1, 0xB, 0x85)}})},
     {0, 1, 2},
     1,
     {"order=2 row=0", "ev=3 marker=5 row=1"}},
    {"speed 1: every tick reads a row, so slides never act",
     {Rows({{0, Ev(0, 49, 1, -1, 0x1, 0x10)},
            {1, Ev(0, 0, 0, -1, 0x1, 0x10)},
            {2, Ev(0, 0, 0, -1, 0x2, 0x10)}})},
     {0},
     1,
     {"per=428", "per=428", "per=428"}},
    {"slides 1 and 2 act on the other ticks, within 28 and 6848",
     {Rows({{0, Ev(0, 95, 1, -1, 0x1, 0x10)}, {1, Ev(0, 2, 1, -1, 0x2, 0xFF)}})},
     {0},
     3,
     {"per=30", "per=28", "per=28", "per=6464", "per=6719", "per=6848"}},
    {"arpeggio sounds note + x, note + y, note, one per tick, then the note again",
     {Rows({{0, Ev(0, 49, 1, -1, 0x0, 0x37)}})},
     {0},
     6,
     {"snd=428", "snd=360 per=428", "snd=285", "snd=428", "snd=360", "snd=285", "snd=428"}},
    {"vibrato: base + S x depth / 128, negative in the second half; 400 keeps rate and depth",
     {Rows({{0, Ev(0, 49, 1, -1, 0x4, 0x88)}, {1, Ev(0, 0, 0, -1, 0x4, 0x00)}})},
     {0},
     6,
     {"snd=428", "snd=428", "snd=439", "snd=443", "snd=439", "snd=428", "snd=428 per=428",
      "snd=417", "snd=413", "snd=417", "snd=428", "snd=439", "snd=428"}},
    {"tremolo moves the sounding volume within 0 ... 64, not the volume",
     {Rows({{0, Ev(0, 49, 1, -1, 0x7, 0x88)}})},
     {0},
     6,
     {"svol=40", "svol=40 vol=40", "svol=62", "svol=64 mvol=64", "svol=62", "svol=40", "svol=40"}},
    {"volume slide 0A: x up to 64, else y down to 0; 0C sets at most 64",
     {Rows({{0, Ev(0, 49, 1, -1, 0xA, 0x20)},
            {1, Ev(0, 0, 0, -1, 0xA, 0x0F)},
            {2, Ev(0, 0, 0, -1, 0xC, 0x50)}})},
     {0},
     3,
     {"vol=40", "vol=42", "vol=44", "vol=44", "vol=29", "vol=14", "vol=64"}},
    {"balance 8 and the sample offset 9",
     {Rows({{0, Ev(0, 49, 1, -1, 0x8, 0x20) + Ev(1, 49, 1, -1, 0x9, 0x02)}})},
     {0},
     1,
     {"bal=32 c1.pos=512 c1.bal=64"}},
    {"0E9y restarts the instrument at once and again on tick y",
     {Rows({{0, Ev(0, 49, 1)}, {1, Ev(0, 0, 0, -1, 0xE, 0x93)}})},
     {0},
     6,
     {"pos=0", "-", "-", "-", "-", "-", "pos=0", "pos=18", "pos=37", "pos=0", "pos=18"}},
    {"0ECy cuts the volume on tick y, 0EC0 at once",
     {Rows({{0, Ev(0, 49, 1, -1, 0xE, 0xC2)}, {1, Ev(0, 49, 1, -1, 0xE, 0xC0)}})},
     {0},
     3,
     {"vol=40", "vol=40", "vol=0 svol=0", "vol=0"}},
    {"0EDy: the old sound plays on at its own pitch until tick y, where the note and its "
     "period start",
     {Rows({{0, Ev(0, 37, 1)}, {1, Ev(0, 49, 0, -1, 0xE, 0xD2)}})},
     {0},
     3,
     {"note=37", "-", "-", "note=37 per=856 snd=856 pos=28", "per=856 snd=856 pos=37",
      "note=49 per=428 snd=428 pos=0"}},
    {"0EDy past the row's last tick: the note never starts, the old one plays on",
     {Rows({{0, Ev(0, 37, 1)}, {1, Ev(0, 49, 0, -1, 0xE, 0xD5)}, {2, Ev(0, 0, 0, -1, 0xA, 0x01)}})},
     {0},
     3,
     {"note=37", "-", "-", "note=37 per=856", "-", "per=856 snd=856", "note=37 per=856"}},
    {"0E5y moves the rate by F[y] and the period with it; 0E1y, 0E2y slide finely",
     {Rows({{0, Ev(0, 49, 1, -1, 0xE, 0x58)},
            {1, Ev(0, 0, 0, -1, 0xE, 0x13)},
            {2, Ev(0, 0, 0, -1, 0xE, 0x25)}})},
     {0},
     1,
     {"rate=7894 per=453", "per=450", "per=455"}},
    {"0EAy and 0EBy move the volume once, on the row tick",
     {Rows({{0, Ev(0, 49, 1, -1, 0xE, 0xA5)}, {1, Ev(0, 0, 0, -1, 0xE, 0xBF)}})},
     {0},
     2,
     {"vol=45", "vol=45", "vol=30", "vol=30"}},
    {"a note with no instrument yet sounds nothing",
     {Rows({{0, Ev(0, 49)}, {1, Ev(0, 49, 7)}})},
     {0},
     1,
     {"playing=0 note=49 inst=0", "playing=0 inst=0"}},
    {"notes outside 1 ... 96 and volumes above 64 are kept in range",
     {Rows({{0, Ev(0, 97, 1, 100)}, {1, Ev(0, 96, 0, 200)}})},
     {0},
     1,
     {"note=0 vol=64 playing=0", "note=96 per=28 vol=64 playing=1"}},
    {"an order list with no playable entry plays nothing and goes on ticking",
     {Rows({{0, Ev(0, 49, 1)}})},
     {200, 128, 5},
     1,
     {"pattern=-1 note=0", "pattern=-1", "pattern=-1"}},
    {"a row that runs past its pattern's data ends the pattern's readable part",
     {std::string(1, '\0') + Ev(0, 49, 1) + std::string(1, '\0') + std::string("\xF0\x31", 2)},
     {0},
     1,
     {"ev=0", "ev=49", "ev=0 row=3", "ev=0"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// It names a failing case, whose test name is only a number.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PlayerTrace : public ::testing::TestWithParam<Case> {};

// Ticks and mixing alternate: a tick sets the state, the listed fields are compared, then the
// mixer runs up to the next tick. The length of `after` decides how many ticks are played.
TEST_P(PlayerTrace, LeavesTheStateListedAfterEachTick) {
    const Case& c = GetParam();
    dsik_test::Song song;
    for (const std::string& rows : c.patterns) song.AddPattern(rows);
    song.SetOrders(c.orders);
    // The speed in ticks per row goes into InitTempo; the state's `tempo` is another value, 125
    // beside speed 31 in the 0F1F case.
    song.Header().InitTempo = static_cast<uint8_t>(c.speed);
    Mixer mixer;
    mixer.configure(44100, true);
    mixer.setup(2, 255);
    Music music;
    music_start(music, song.Module(), mixer);
    // Two values a frame. Nothing reads the sound; the mix is run for the positions it moves.
    std::vector<int32_t> buffer(kFramesBetweenTicks * 2);
    for (size_t t = 0; t < c.after.size(); ++t) {
        music_tick(music);
        std::istringstream fields(c.after[t]);
        std::string item;
        while (fields >> item) {
            if (item == "-") continue;
            const size_t eq = item.find('=');
            // Has to end the test here: with no '=' the next line would hand the whole item to
            // stoi, which throws on a word.
            ASSERT_NE(eq, std::string::npos) << item;
            EXPECT_EQ(Field(music, mixer, item.substr(0, eq)), std::stoi(item.substr(eq + 1)))
                << "tick " << t << ": " << item;
        }
        // Comes after the checks, so that tick i sees i mixes: a note started on tick 0 is at 0
        // there and at 18 on tick 1.
        mixer.mix(buffer.data(), kFramesBetweenTicks);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, PlayerTrace, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores, which
                             // rules out the case names with their spaces and colons. The index
                             // follows the order of kCases, so a case put in the middle renumbers
                             // those after it.
                             return "case" + std::to_string(info.index);
                         });

// The half sine values fit 255 x sin(i x pi / 32), 180.3 at entry 8. The fine rates fit steps of
// an eighth of a semitone, with entries 8 to 15 standing for -8 to -1: 8363 x 2^(-8/96) = 7893.6,
// rounded to 7894.
TEST(PlayerTables, AreComputedAsDefined) {
    EXPECT_EQ(kHalfSine[0], 0);
    EXPECT_EQ(kHalfSine[16], 255);
    EXPECT_EQ(kHalfSine[8], 180);
    EXPECT_EQ(kFineRates[0], 8363);
    EXPECT_EQ(kFineRates[8], 7894);
    EXPECT_EQ(kFineRates[7], 8797);
    EXPECT_EQ(kFineRates[15], 8303);
    // Notes count from 1 and the table from 0, so note 49 is entry 48.
    EXPECT_EQ(kPeriods[48], 428);
    EXPECT_EQ(note_period(49, 8363), 428);
    // 428 x 8363 / 22050 = 162.3, cut to 162: a higher rate gives the same note a shorter period.
    EXPECT_EQ(note_period(49, 22050), 162);
    EXPECT_EQ(note_period(1, 8363), 6848);
    // Scaled by this rate the period would fall below 28, so the lower bound holds; rate 0, which
    // cannot be divided by, gives the upper bound 6848.
    EXPECT_EQ(note_period(96, 60000), 28);
    EXPECT_EQ(note_period(49, 0), 6848);
    EXPECT_EQ(period_frequency(428), 8363u);
}

TEST(PlayerStop, SilencesTheVoicesAndHaltsTheSequencer) {
    dsik_test::Song song;
    song.AddPattern(Rows({{0, Ev(0, 49, 1) + Ev(1, 37, 2)}}));
    Mixer mixer;
    mixer.configure(44100, true);
    mixer.setup(2, 255);
    Music music;
    music_start(music, song.Module(), mixer);
    music_tick(music);
    // Without this the checks after the stop would also pass for a song that never started.
    EXPECT_TRUE(mixer.voice(0).playing);
    music_stop(music);
    EXPECT_FALSE(mixer.voice(0).playing);
    EXPECT_FALSE(mixer.voice(1).playing);
    const int row = music.row, tick = music.tick;
    music_tick(music);
    EXPECT_EQ(music.row, row);
    EXPECT_EQ(music.tick, tick);
}

}  // namespace
