/*
 * Checks where a sample's bytes end up on each kind of device and what its record says afterwards.
 * Main memory is decoded in place and stays the caller's, card memory takes a decoded copy and
 * points Address at it, and the silent device accepts a sample but keeps nothing. The device is
 * state shared by the whole program: a use_ call chooses it, allocation and freeing act on it, and
 * closing returns it to none. Allocation answers 0 for success.
 */
#include "platform/dsik/sample_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dsik/sound.h"

namespace {

using namespace pc::dsik;

// An instrument over `bytes`, which the test keeps as the main-memory block.
DSMInst Instrument(std::vector<uint8_t>& bytes, uint16_t flags = 0) {
    DSMInst inst{};
    inst.Flags = flags;
    inst.Length = static_cast<uint32_t>(bytes.size());
    // The record points into the vector without owning it, so the vector must not be resized or
    // destroyed while the record is in use.
    inst.Address = bytes.data();
    return inst;
}

class SampleMemory : public ::testing::Test {
   protected:
    // This runs after the test body's own records are gone, and closing clears the Address of
    // samples still in card memory. A test therefore has to free or close those itself before it
    // ends.
    void TearDown() override { close_sample_memory(); }
};

TEST_F(SampleMemory, NothingIsTakenBeforeTheKitStarts) {
    EXPECT_EQ(DSMTypeOfRAM(), kRamNone);
    std::vector<uint8_t> bytes(10, 0x80);
    DSMInst inst = Instrument(bytes);
    EXPECT_NE(DSMAllocSampleData(&inst), 0);
    EXPECT_EQ(inst.Address, bytes.data());
    EXPECT_EQ(samples_held(), 0u);
}

TEST_F(SampleMemory, BytesAreDecodedAsTheFlagsSay) {
    struct Case {
        const char* name;
        uint16_t flags;
        std::vector<uint8_t> stored, played;
    };
    // Deltas are summed modulo 256: 0x05, then 0x05 + 0x05 = 0x0A, then + 0xFE = 0x08, then + 0x80
    // = 0x88. For unsigned data the sums come first, 0x80, 0x81, 0x80, 0x90, and the sign bit is
    // flipped afterwards, giving 0x00, 0x01, 0x00, 0x10.
    const Case cases[] = {
        {"unsigned", 0, {0x80, 0xFF, 0x00, 0x7F}, {0x00, 0x7F, 0x80, 0xFF}},
        {"signed", kSampleSigned, {0x00, 0x7F, 0x80, 0xFF}, {0x00, 0x7F, 0x80, 0xFF}},
        {"delta, signed",
         kSampleSigned | kSampleDelta,
         {0x05, 0x05, 0xFE, 0x80},
         {0x05, 0x0A, 0x08, 0x88}},
        {"delta, unsigned", kSampleDelta, {0x80, 0x01, 0xFF, 0x10}, {0x00, 0x01, 0x00, 0x10}},
        {"looped, unsigned", kSampleLooped, {0x81}, {0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_main_memory();
        std::vector<uint8_t> bytes = c.stored;
        DSMInst inst = Instrument(bytes, c.flags);
        ASSERT_EQ(DSMAllocSampleData(&inst), 0);
        EXPECT_EQ(bytes, c.played);  // in place
        EXPECT_EQ(inst.Address, bytes.data());
        // The flags must describe the bytes as they now are; a delta flag left set would have them
        // summed a second time. The loop flag passes through.
        EXPECT_EQ(inst.Flags, (c.flags | kSampleSigned) & ~kSampleDelta);
        EXPECT_EQ(samples_held(), 1u);
        DSMFreeSampleData(&inst);
        EXPECT_EQ(samples_held(), 0u);
        EXPECT_EQ(inst.Address, bytes.data());  // main memory stays the caller's
    }
}

TEST_F(SampleMemory, CardMemoryKeepsItsOwnCopy) {
    use_card_memory(1000);
    EXPECT_EQ(DSMTypeOfRAM(), kRamOwn);
    std::vector<uint8_t> bytes = {0x80, 0x90, 0x70};
    DSMInst inst = Instrument(bytes);
    ASSERT_EQ(DSMAllocSampleData(&inst), 0);
    EXPECT_NE(inst.Address, bytes.data());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x80, 0x90, 0x70}));  // the main block untouched
    EXPECT_EQ(std::vector<uint8_t>(inst.Address, inst.Address + 3),
              (std::vector<uint8_t>{0x00, 0x10, 0xF0}));
    // Three bytes cost exactly three, with no rounding up.
    EXPECT_EQ(card_memory_free(), 997u);
    DSMFreeSampleData(&inst);
    EXPECT_EQ(inst.Address, nullptr);
    EXPECT_EQ(card_memory_free(), 1000u);
}

// Blocks are placed in the first gap that holds them; a full card refuses a sample and
// leaves its record as it was.
TEST_F(SampleMemory, TheCardFillsUp) {
    use_card_memory(1000);
    std::vector<uint8_t> a(400), b(300), c(300), d(350), e(200);
    DSMInst ia = Instrument(a), ib = Instrument(b), ic = Instrument(c), id = Instrument(d),
            ie = Instrument(e);
    // 400 + 300 + 300 fill the 1000 bytes exactly, so the 200 of e are refused.
    ASSERT_EQ(DSMAllocSampleData(&ia), 0);
    ASSERT_EQ(DSMAllocSampleData(&ib), 0);
    ASSERT_EQ(DSMAllocSampleData(&ic), 0);
    EXPECT_EQ(card_memory_free(), 0u);
    EXPECT_NE(DSMAllocSampleData(&ie), 0);
    EXPECT_EQ(ie.Address, e.data());
    DSMFreeSampleData(&ia);
    ASSERT_EQ(DSMAllocSampleData(&id), 0);  // into a's 400 bytes
    EXPECT_LT(id.Address, ib.Address);
    EXPECT_NE(DSMAllocSampleData(&ie), 0) << "50 bytes left beside d";
    // The 50 bytes left after d and b's 300 lie side by side and must count as one gap; e then
    // lands between d and c.
    DSMFreeSampleData(&ib);
    ASSERT_EQ(DSMAllocSampleData(&ie), 0);
    EXPECT_GT(ie.Address, id.Address);
    EXPECT_LT(ie.Address, ic.Address);
    EXPECT_EQ(samples_held(), 3u);
    close_sample_memory();  // while the records it still holds are there
}

// Success with a null Address is a valid outcome here, so a null Address does not mean that
// allocation failed. The bytes are not even decoded.
TEST_F(SampleMemory, TheSilentDeviceKeepsNothing) {
    use_no_memory();
    EXPECT_EQ(DSMTypeOfRAM(), kRamOwn);
    std::vector<uint8_t> bytes(10, 0x80);
    DSMInst inst = Instrument(bytes);
    EXPECT_EQ(DSMAllocSampleData(&inst), 0);
    EXPECT_EQ(inst.Address, nullptr);
    EXPECT_EQ(samples_held(), 0u);
    EXPECT_EQ(bytes, std::vector<uint8_t>(10, 0x80));
}

TEST_F(SampleMemory, AnEmptySampleIsPlayableAndHeldNowhere) {
    for (auto start : {use_main_memory, use_no_memory}) {
        start();
        DSMInst inst{};
        EXPECT_EQ(DSMAllocSampleData(&inst), 0);
        EXPECT_EQ(samples_held(), 0u);
    }
    use_card_memory(10);
    DSMInst inst{};
    EXPECT_EQ(DSMAllocSampleData(&inst), 0);
    EXPECT_EQ(card_memory_free(), 10u);
}

// Shutting down forgets every sample; what was in card memory loses its Address.
TEST_F(SampleMemory, ClosingForgetsEverySample) {
    use_card_memory(100);
    std::vector<uint8_t> a(10), b(10);
    DSMInst ia = Instrument(a), ib = Instrument(b);
    ASSERT_EQ(DSMAllocSampleData(&ia), 0);
    ASSERT_EQ(DSMAllocSampleData(&ib), 0);
    close_sample_memory();
    EXPECT_EQ(ia.Address, nullptr);
    EXPECT_EQ(ib.Address, nullptr);
    EXPECT_EQ(samples_held(), 0u);
    EXPECT_EQ(DSMTypeOfRAM(), kRamNone);

    use_main_memory();
    // Switching devices forgets this sample too, but its Address stays, because the bytes belong
    // to the vector and not to the device.
    DSMInst ic = Instrument(a);
    ASSERT_EQ(DSMAllocSampleData(&ic), 0);
    use_card_memory(100);  // a new device: the old one's samples are gone
    EXPECT_EQ(ic.Address, a.data());
    DSMFreeSampleData(&ic);  // unknown now: nothing happens
    EXPECT_EQ(ic.Address, a.data());
}

}  // namespace
