// Where the frame goes in the window, and the window's first size.
#include "platform/frontend/window/window_layout.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

// Expected sizes are whole multiples of 4x3. For 1001x757 the width allows 250 units and the
// height 252, so the box is 1000x750; the 1 and 7 pixels left over are halved, rounding down, to
// the offset 0,3. A 3x3 window holds no unit, which leaves an empty box at 1,1.
TEST(WindowLayout, TheFrameIsTheLargestCentredFourByThreeBox) {
    struct Case {
        const char* name;
        int w, h;
        WindowRect expected;
    };
    const Case cases[] = {
        {"exact fit", 720, 540, {0, 0, 720, 540}},
        {"wide window: bars left and right", 1024, 540, {152, 0, 720, 540}},
        {"tall window: bars above and below", 720, 600, {0, 30, 720, 540}},
        {"full HD", 1920, 1080, {240, 0, 1440, 1080}},
        {"odd sizes stay exactly 4:3", 1001, 757, {0, 3, 1000, 750}},
        {"too small for anything", 3, 3, {1, 1, 0, 0}},
        {"minimised", 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(letterbox(c.w, c.h), c.expected);
    }
}

TEST(WindowLayout, TheFirstWindowGrowsInHalfStepsAndFitsTheDesktop) {
    struct Case {
        const char* name;
        int w, h;
        int expected_w, expected_h;
    };
    // Sizes are 720x540 times 1, 1.5 or 2. A 1040-line desktop gets 1080x810 because doubling
    // needs 1080 lines. The 2560x1400 desktop stays at double size although 1800x1350 would fit,
    // and one smaller than 720x540 is filled whole.
    const Case cases[] = {
        {"1024x768", 1024, 768, 720, 540},
        {"full HD less a panel", 1920, 1040, 1080, 810},
        {"1440p", 2560, 1400, 1440, 1080},
        {"a desktop smaller than the text frame", 640, 480, 640, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowRect r = initial_window_size(c.w, c.h);
        EXPECT_EQ(r.w, c.expected_w);
        EXPECT_EQ(r.h, c.expected_h);
    }
}

}  // namespace
}  // namespace pc
