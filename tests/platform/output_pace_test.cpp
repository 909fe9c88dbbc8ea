// The pace of paced output: the setting's values and the steps the pace keys take.
#include "platform/machine/output_pace.h"

#include <gtest/gtest.h>

#include "platform/frontend/realtime/pace_keys.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"

namespace {

TEST(OutputPace, Setting) {
    struct Case {
        const char* text;
        std::optional<unsigned> pace;
    };
    // A pace is a tenth of the baud rate, so "9600" gives 960. Both ends of the range, 300 and
    // 115200, are accepted and their outer neighbours refused. "off" gives 0, a real value that
    // must stay distinct from nullopt, the answer to bad text.
    const Case cases[] = {
        {"300", 30u},           {"9600", 960u},
        {"115200", 11520u},     {"off", 0u},
        {"299", std::nullopt},  {"115201", std::nullopt},
        {"fast", std::nullopt}, {"9600x", std::nullopt},
        {"", std::nullopt},     {"-9600", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::pace_from_setting(c.text), c.pace) << c.text;
}

TEST(OutputPace, StepsThroughTheModemSpeeds) {
    EXPECT_EQ(pc::faster_pace(30), 120u) << "300 to 1200 baud";
    // 5000 is not itself one of the steps, so a step goes to the next speed on that side: 5760 up,
    // 3840 down.
    EXPECT_EQ(pc::faster_pace(5000), 5760u) << "the default 50000 baud to 57600";
    EXPECT_EQ(pc::slower_pace(5000), 3840u);
    // 0 stands beyond the fastest speed: stepping up ends there and stepping down from it returns
    // to 11520.
    EXPECT_EQ(pc::faster_pace(11520), 0u) << "past 115200: no pacing";
    EXPECT_EQ(pc::faster_pace(0), 0u);
    EXPECT_EQ(pc::slower_pace(0), 11520u);
    EXPECT_EQ(pc::slower_pace(30), 30u) << "300 baud is the slowest";
    EXPECT_EQ(pc::pace_name(960), "9600 baud");
    EXPECT_EQ(pc::pace_name(0), "no pacing");
}

TEST(OutputPace, TheFrontendsPaceKeysStepItAndAreNoProgramsKeys) {
    pc::Machine& m = pc::machine();
    // The machine outlives this test, so its pace is put back at the end.
    const unsigned saved = m.output_pace;
    m.output_pace = 960;
    EXPECT_EQ(pc::take_pace_key(m.view(), 0x9900), "14400 baud") << "Alt+PgUp";
    EXPECT_EQ(m.output_pace, 1440u);
    EXPECT_EQ(pc::take_pace_key(m.view(), 0xA100), "9600 baud") << "Alt+PgDn";
    EXPECT_EQ(pc::take_pace_key(m.view(), 0xA100), "2400 baud");
    EXPECT_EQ(m.output_pace, 240u);
    // nullopt means the key was not taken and must leave the pace at 240.
    EXPECT_EQ(pc::take_pace_key(m.view(), pc::kKeyPgUp), std::nullopt) << "PgUp is the program's";
    EXPECT_EQ(pc::take_pace_key(m.view(), 0x8400), std::nullopt) << "so is Ctrl+PgUp";
    EXPECT_EQ(m.output_pace, 240u);
    m.output_pace = saved;
}

}  // namespace
