// The palette effects that open and close the run.
#include "appform/program_flow.h"

#include <gtest/gtest.h>

#include <cstring>

#include "appform/stored_screens.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/video.h"
#include "test_machine.h"

namespace {

using namespace appform_test;

// Black to white over 64 frames, half a second, the menu screen, white back to black over
// 11 frames: the background ends black with the menu shown.
TEST(ProgramFlow, FlashInEndsOnTheMenuScreenInBlack) {
    ResetMachine();
    const int64_t frame = pc::machine().frames();
    const int64_t start = Now();
    appform::FlashIn();
    EXPECT_EQ(std::memcmp(pc::text_buffer(), appform::CategoryScreen, appform::kScreenBytes), 0);
    EXPECT_EQ(pc::machine().dac[0], (pc::Rgb6{0, 0, 0}));
    // One frame a step, and 500 ms (35 frames) between the two ramps.
    EXPECT_NEAR(static_cast<double>(pc::machine().frames() - frame), 64 + 35 + 11, 1);
    EXPECT_GT(ElapsedMs(start), 500 + 74 * 1000 / pc::kFrameRate);
}

// The band runs until a key is waiting; the key stays for whoever reads next, and both
// colours the band uses end the frame black.
TEST(ProgramFlow, RasterBarLeavesTheKeyUnread) {
    ResetMachine();
    Check([] {});  // the first frame passes with no key
    Press("Enter");
    appform::RasterBar();
    EXPECT_TRUE(pc::key_waiting());
    EXPECT_EQ(pc::read_key_byte(), '\r');
    EXPECT_EQ(pc::machine().dac[0], (pc::Rgb6{0, 0, 0}));
    EXPECT_EQ(pc::machine().dac[4], (pc::Rgb6{0, 0, 0}));
}

}  // namespace
