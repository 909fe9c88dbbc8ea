// DSMLoadSample and DSMFreeSample over WAVE files made in memory.
#include <string>

#include "load_fixture.h"
#include "module_bytes.h"
#include "platform/dsik/sample_memory.h"
#include "songintro/load.h"

namespace {

using namespace songintro_test;
using songintro::DSMFreeSample;
using songintro::DSMInst;
using songintro::DSMLoadSample;
using songintro::DSMStatus;

constexpr int16_t kLoads = 0;

struct Case {
    const char* name;
    std::string file;
    int16_t status;  // kLoads, or the status of the failure
    Kit kit = Kit::kMain;
    int32_t offset = 0;
};

// Each byte is one more than the byte before it, wrapping after 255, so a read shifted by a few
// bytes shows up in a comparison. This must stay above kCases, whose entries copy it during static
// initialisation, which runs from top to bottom.
const std::string kBytes = Ramp(1000);

// Status 2 stands for the kit, 4 for a header that is rejected and 5 for a file that ends too
// early. Wave writes a 44-byte header, so a file of 40 bytes ends inside it, and a data_size of
// 2000 promises twice the 1000 bytes that follow. Offset 10 steps over the ten digits in front of
// the header.
const Case kCases[] = {
    {"a mono 8-bit sample", Wave({}, kBytes), kLoads},
    {"40000 bytes load whole", Wave({}, Ramp(40000)), kLoads},
    {"a sample at an offset", "0123456789" + Wave({}, kBytes), kLoads, Kit::kMain, 10},
    {"into card memory", Wave({}, kBytes), kLoads, Kit::kCard},
    {"an empty sample", Wave({}, ""), kLoads},
    {"the kit not initialised", Wave({}, kBytes), 2, Kit::kNone},
    {"two channels", Wave({.channels = 2}, kBytes), 4},
    {"16-bit samples", Wave({.bits = 16}, kBytes), 4},
    {"not PCM", Wave({.format = 3}, kBytes), 4},
    {"not RIFF", Wave({.riff = "RIFX"}, kBytes), 4},
    {"not WAVE", Wave({.wave = "AVI "}, kBytes), 4},
    {"no fmt chunk in its place", Wave({.fmt = "LIST"}, kBytes), 4},
    {"no data chunk in its place", Wave({.data_id = "fact"}, kBytes), 4},
    {"a rate of 0", Wave({.rate = 0}, kBytes), 4},
    {"a header cut short", Wave({}, kBytes).substr(0, 40), 5},
    {"a short sample", Wave({.data_size = 2000}, kBytes), 5},
    {"an offset past the file's end", Wave({}, kBytes), 5, Kit::kMain, 100000},
};

class LoadSample : public LoadFolder {};

TEST_F(LoadSample, Cases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        StartKit(c.kit);
        Write("SAMPLE.WAV", c.file);
        // A failed load leaves its status behind, so it is cleared before the next case is judged.
        DSMStatus = 0;
        DSMInst* inst = DSMLoadSample("SAMPLE.WAV", c.offset);
        if (c.status == kLoads) {
            ASSERT_NE(inst, nullptr) << "status " << DSMStatus;
            EXPECT_EQ(DSMStatus, 0);
        } else {
            EXPECT_EQ(inst, nullptr);
            EXPECT_EQ(DSMStatus, c.status);
        }
        // After an expected failure inst is null, which DSMFreeSample accepts, so both outcomes
        // share the release and the check after it.
        DSMFreeSample(inst);
        ExpectEverythingGivenBack(c.kit);
    }
}

TEST_F(LoadSample, TheRecordItFills) {
    StartKit(Kit::kMain);
    Write("SAMPLE.WAV", Wave({.rate = 11025}, kBytes));
    DSMInst* inst = DSMLoadSample("SAMPLE.WAV", 0);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->Length, 1000u);
    EXPECT_EQ(inst->MidCRate, 11025);
    // Integer division: 3579364 / 11025 gives 324.
    EXPECT_EQ(inst->Period, 3579364 / 11025);
    EXPECT_EQ(inst->Volume, 64);
    EXPECT_EQ(inst->LoopStart, 0u);
    EXPECT_EQ(inst->LoopEnd, 0u);
    EXPECT_EQ(inst->FileName[0], '\0');
    // Unsigned bytes, not looped, not delta-coded; the kit plays them signed.
    EXPECT_EQ(inst->Flags, pc::dsik::kSampleSigned);
    // Flipping the top bit turns unsigned into signed: 0x80 becomes 0x00 and 0xFF becomes 0x7F.
    for (size_t i = 0; i < kBytes.size(); ++i)
        ASSERT_EQ(inst->Address[i], static_cast<uint8_t>(kBytes[i] ^ 0x80)) << i;
    DSMFreeSample(inst);
}

TEST_F(LoadSample, AMissingFileIsNotFound) {
    StartKit(Kit::kMain);
    EXPECT_EQ(DSMLoadSample("NOSUCH.WAV", 0), nullptr);
    EXPECT_EQ(DSMStatus, 3);
}

}  // namespace
