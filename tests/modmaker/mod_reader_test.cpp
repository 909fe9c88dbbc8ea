// The MOD converter over small MOD files made in memory: the header, notes and
// instruments, each effect's mapping, sample loops, and the files it must refuse.
#include "mod_reader.h"

#include <gtest/gtest.h>

#include "mod_bytes.h"
#include "pitch.h"

namespace {

using namespace modmaker_test;
using modmaker::Dropped;
using modmaker::Event;
using modmaker::Module;

std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

bool Convert(const ModFile& mod, Module* module, Dropped* dropped, std::string* error) {
    return modmaker::read_mod(Bytes(ModBytes(mod)), module, dropped, error);
}

// The event of channel `channel` in a row, or none.
const Event* EventAt(const Module& m, int pattern, int row, int channel) {
    // Events carry their channel number, so the row is searched rather than indexed. The pointer
    // goes into `m` and lasts as long as the row is left unchanged.
    for (const Event& e : m.patterns[pattern].rows[row])
        if (e.channel == channel) return &e;
    return nullptr;
}

TEST(ModReader, HeaderNotesAndInstruments) {
    ModFile mod;
    // Sample 2 carries two edge values: finetune 0x0F, which is -1 as a signed four-bit number,
    // and a volume over the limit of 64.
    mod.samples = {{.words = 4, .volume = 40}, {.words = 2, .finetune = 0x0F, .volume = 70}};
    mod.orders = {0, 1, 0};
    // Has to cover the highest pattern in `orders`, here 1, or the file is refused as truncated.
    mod.patterns = 2;
    mod.cells = {{.row = 0, .channel = 0, .period = 428, .sample = 1},
                 {.row = 1, .channel = 3, .period = 214, .sample = 2},
                 {.row = 2, .channel = 1, .sample = 2},
                 {.pattern = 1, .row = 63, .channel = 2, .period = 856}};
    Module m;
    Dropped dropped;
    std::string error;
    ASSERT_TRUE(Convert(mod, &m, &dropped, &error)) << error;
    EXPECT_EQ(m.song.name, "tiny tune");
    EXPECT_EQ(m.song.channels, 4);
    EXPECT_EQ(m.song.orders, (std::vector<uint8_t>{0, 1, 0}));
    // Left, right, right, left: the Amiga's channel order, each half way between the centre 64 and
    // an edge.
    EXPECT_EQ(std::vector<uint8_t>(m.song.balance.begin(), m.song.balance.begin() + 4),
              (std::vector<uint8_t>{32, 96, 96, 32}));
    ASSERT_EQ(m.patterns.size(), 2u);

    const Event* c4 = EventAt(m, 0, 0, 0);
    ASSERT_TRUE(c4);
    EXPECT_EQ(c4->note, 49);  // period 428 plays a sample at its own rate
    EXPECT_EQ(c4->instrument, 1);
    // Half the period is twice the frequency, one octave up: 49 + 12 = 61. Period 856 below gives
    // 49 - 12 = 37 in the same way.
    EXPECT_EQ(EventAt(m, 0, 1, 3)->note, 61);
    const Event* bare = EventAt(m, 0, 2, 1);  // an instrument without a note
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->note, 0);
    EXPECT_EQ(bare->instrument, 2);
    EXPECT_EQ(EventAt(m, 1, 63, 2)->note, 37);

    // The 29 empty headers after the two samples make no instruments.
    ASSERT_EQ(m.instruments.size(), 2u);
    EXPECT_EQ(m.instruments[0].volume, 40);
    EXPECT_EQ(m.instruments[1].volume, 64);  // a volume above 64 is cut to 64
    EXPECT_EQ(m.instruments[0].mid_c_rate, 8363);
    EXPECT_EQ(m.instruments[1].mid_c_rate, modmaker::finetune_rate(15));
    EXPECT_LT(m.instruments[1].mid_c_rate, 8363);
    // Four words are eight bytes, and ModBytes counts them up from the sample number.
    EXPECT_EQ(m.instruments[0].data, (std::vector<int8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(m.instruments[1].data, (std::vector<int8_t>{2, 3, 4, 5}));
    EXPECT_TRUE(dropped.empty());
}

// Sample numbers have five bits; the cell's top three bits name no sample above 31.
TEST(ModReader, UnusedCellBitsNameNoSampleAbove31) {
    ModFile mod;
    mod.samples = {{.words = 2}};
    // 0xE1 is 111 00001 in bits: without the top three it is sample 1. 0xFF leaves 11111, sample
    // 31.
    mod.cells = {{.row = 0, .period = 428, .sample = 0xE1, .effect = 0xE, .param = 0x51},
                 {.row = 1, .period = 428, .sample = 0xFF}};
    Module m;
    Dropped dropped;
    std::string error;
    ASSERT_TRUE(Convert(mod, &m, &dropped, &error)) << error;
    EXPECT_EQ(EventAt(m, 0, 0, 0)->instrument, 1);
    EXPECT_EQ(EventAt(m, 0, 1, 0)->instrument, 31);
    // A cell names sample 31, so the instrument list reaches that far although only sample 1 has
    // data.
    EXPECT_EQ(m.instruments.size(), 31u);
}

TEST(ModReader, EffectsMapToCommandsOrAreDropped) {
    struct Case {
        uint8_t effect, param;
        uint8_t command, parameter;  // the module's command
        const char* dropped;         // or what is dropped
    };
    // Balance is the panning halved and rounded up: 0x80 gives 64, and 0xFF gives 127.5 and so
    // 128, where plain integer division would stop at 127, short of the edge.
    const Case cases[] = {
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
        {0xB, 0x02, 0xB, 0x02, nullptr},
        {0xC, 0x50, 0xC, 0x40, nullptr},  // a volume above 64 is cut to 64
        {0xD, 0x16, 0xD, 0x16, nullptr},
        {0xF, 0x1F, 0xF, 0x1F, nullptr},
        {0xF, 0x7D, 0xF, 0x7D, nullptr},
        {0x8, 0x80, 0x8, 64, nullptr},  // panning 0..255 becomes balance 0..128
        {0x8, 0xFF, 0x8, 128, nullptr},
        {0xE, 0x12, 0xE, 0x12, nullptr},
        {0xE, 0x93, 0xE, 0x93, nullptr},
        {0xE, 0xC2, 0xE, 0xC2, nullptr},
        {0xE, 0xD3, 0xE, 0xD3, nullptr},
        {0xE, 0x5F, 0xE, 0x5F, nullptr},  // finetune -1 on a sample of finetune 0
        {0xF, 0x00, 0, 0, "F00 stop"},
        {0xE, 0x01, 0, 0, "E0x filter"},
        {0xE, 0x60, 0, 0, "E6x pattern loop"},
        {0xE, 0xE2, 0, 0, "EEx pattern delay"},
        {0xE, 0x41, 0, 0, "E4x vibrato waveform"},
    };
    ModFile mod;
    mod.samples = {{.words = 2}};
    int row = 0;
    // Each case takes its own row of channel 0 in the one pattern, so the table may not outgrow 64
    // rows. The sample number keeps the cell from being empty, so there is an event to look at
    // even where the effect is dropped.
    for (const Case& c : cases)
        mod.cells.push_back({.row = row++, .sample = 1, .effect = c.effect, .param = c.param});
    Module m;
    Dropped dropped;
    std::string error;
    ASSERT_TRUE(Convert(mod, &m, &dropped, &error)) << error;
    row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("effect " + std::to_string(c.effect) + " param " + std::to_string(c.param));
        const Event* e = EventAt(m, 0, row++, 0);
        ASSERT_TRUE(e);
        if (c.dropped) {
            // The event stays with its command cleared, and the loss is counted under its name.
            // Each dropped effect stands once in the table, so its count is 1.
            EXPECT_EQ(e->command, 0);
            EXPECT_EQ(e->parameter, 0);
            EXPECT_EQ(dropped[c.dropped], 1);
        } else {
            EXPECT_EQ(e->command, c.command);
            EXPECT_EQ(e->parameter, c.parameter);
        }
    }
}

TEST(ModReader, SampleLoopsInBytesInsideTheSample) {
    struct Case {
        const char* what;
        uint16_t start_words, loop_words;
        bool looped;
        uint32_t start, end;
    };
    // The sample is 8 words, 16 bytes. Start 2 and length 4 in words give bytes 4 to 12. Start 4
    // and length 10 would end at 28 and are cut to 16. Start 6 and length 4 would run from 12 to
    // 20; with the start read as bytes the loop is 6 to 6 + 8 = 14, which fits.
    const Case cases[] = {
        {"a loop of one word is none", 0, 1, false, 0, 0},
        {"a loop inside", 2, 4, true, 4, 12},
        {"a loop past the end is cut at the end", 4, 10, true, 8, 16},
        {"a start written in bytes", 6, 4, true, 6, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModFile mod;
        mod.samples = {{.words = 8, .loop_start_words = c.start_words, .loop_words = c.loop_words}};
        Module m;
        Dropped dropped;
        std::string error;
        ASSERT_TRUE(Convert(mod, &m, &dropped, &error)) << error;
        ASSERT_EQ(m.instruments.size(), 1u);
        EXPECT_EQ(m.instruments[0].looped, c.looped);
        if (c.looped) {
            EXPECT_EQ(m.instruments[0].loop_start, c.start);
            EXPECT_EQ(m.instruments[0].loop_end, c.end);
        }
    }
}

TEST(ModReader, RefusesWhatIsNotAWholeFourChannelMod) {
    // Makes a file the reader would take, apart from the one change, so a refusal can be laid to
    // that change.
    auto with = [](auto change) {
        ModFile mod;
        mod.samples = {{.words = 16}};
        change(mod);
        return ModBytes(mod);
    };
    std::string whole = with([](ModFile&) {});
    std::string big_samples = whole;  // every sample header claims 128 KiB
    // Headers start at byte 20, take 30 bytes each and hold the length after a 22-byte name.
    // 0xFFFF words are 131070 bytes, and 31 of them make the 4063170 of the message, while the
    // file itself does not grow.
    for (int i = 0; i < 31; ++i) big_samples.replace(20 + i * 30 + 22, 2, "\xFF\xFF");
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The header is 20 + 31 * 30 + 1 + 1 + 128 + 4 = 1084 bytes. The pattern count is the highest
    // order entry plus one, so an order of 9 asks for 10 patterns where the file holds 1.
    const Case cases[] = {
        {"empty", "", "truncated: a MOD header takes 1084 bytes, the file has 0"},
        {"header cut short", whole.substr(0, 1000), "truncated: a MOD header"},
        {"eight channels", with([](ModFile& m) { m.signature = "8CHN"; }), "8-channel"},
        {"six channels", with([](ModFile& m) { m.signature = "6CHN"; }), "6-channel"},
        {"no signature", with([](ModFile& m) { m.signature = "AB\x01\xFF"; }),
         "found \"AB\\x01\\xFF\""},
        {"song length 0", with([](ModFile& m) { m.orders.clear(); }), "song length 0"},
        {"song length 200", with([](ModFile& m) { m.song_length = 200; }), "song length 200"},
        {"an order past 127", with([](ModFile& m) {
             m.orders = {0, 200};
         }),
         "order 1 names pattern 200"},
        {"patterns cut short", whole.substr(0, 1084 + 500), "truncated: 1 patterns"},
        {"sample data cut short", whole.substr(0, whole.size() - 1), "truncated"},
        {"orders name patterns the file does not hold", with([](ModFile& m) {
             m.orders = {0, 9};
         }),
         "truncated: 10 patterns"},
        {"31 samples of 128 KiB in a small file", big_samples, "4063170 bytes of samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module m;
        Dropped dropped;
        std::string error;
        EXPECT_FALSE(modmaker::read_mod(Bytes(c.bytes), &m, &dropped, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
