#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "platform/present/render.h"
#include "platform/video.h"

namespace {

const pc::Rgb6 kRed{63, 0, 0};
const pc::Rgb6 kBlack{0, 0, 0};

// A DAC write made on scan line 200 shows from line 200 down, and only in its frame.
TEST(Beam, ADacWriteColoursItsLineAndTheLinesBelow) {
    pc::Machine& m = pc::machine();
    pc::set_video_mode(0x03);
    pc::wait_retrace_end();
    EXPECT_EQ(m.beam_line(), 0);
    for (int i = 0; i < 200; ++i) pc::wait_hblank();
    EXPECT_EQ(m.beam_line(), 200);
    pc::set_dac(0, 63, 0, 0);
    const int64_t frame = m.frames();
    pc::wait_retrace_end();
    ASSERT_EQ(m.frames(), frame + 1);

    const pc::FrameDac& drawn = m.last_frame();
    EXPECT_EQ(drawn.at_line(0)[0], kBlack);
    EXPECT_EQ(drawn.at_line(199)[0], kBlack);
    EXPECT_EQ(drawn.at_line(200)[0], kRed);
    EXPECT_EQ(drawn.at_line(399)[0], kRed);

    // Rendered: the black background of row 1 stays black; line 200 is red.
    const pc::Frame f = pc::render(m.screen, drawn, pc::Phase{});
    EXPECT_EQ(f.at(4, 199), 0x000000u);
    EXPECT_EQ(f.at(4, 200), 0xFF0000u);
    // The next frame starts with the colour as it was left.
    EXPECT_EQ(m.current_frame().start[0], kRed);
    pc::set_video_mode(0x03);
}

TEST(Beam, RetraceWaitsKeepTheFramePace) {
    pc::Machine& m = pc::machine();
    pc::set_video_mode(0x03);
    pc::wait_retrace_start();
    const int64_t t0 = m.now();
    EXPECT_TRUE(m.in_vertical_retrace());
    for (int i = 0; i < 70; ++i) pc::wait_retrace_start();
    const double seconds = static_cast<double>(m.now() - t0) / 1e9;
    EXPECT_NEAR(seconds, 70 / pc::kFrameRate, 0.001);
    pc::wait_retrace_end();
    EXPECT_FALSE(m.in_vertical_retrace());
    EXPECT_EQ(m.beam_line(), 0);
}

// The classic wait for the start of a retrace on the status port: while bit 3 is set wait,
// then wait until it is set. It must end, at a retrace start.
TEST(Beam, PollingTheStatusPortFindsTheRetrace) {
    pc::Machine& m = pc::machine();
    pc::set_video_mode(0x03);
    for (int frame = 0; frame < 3; ++frame) {
        int polls = 0;
        while (pc::read_input_status() & 0x08) ASSERT_LT(++polls, 10);
        while (!(pc::read_input_status() & 0x08)) ASSERT_LT(++polls, 10);
        EXPECT_EQ(m.beam_line(), m.shown_lines());
    }
}

}  // namespace
