// The intro in the test's own process, its keys played as steps: what it leaves behind
// for whatever runs after it.
#include "songintro/intro.h"

#include <gtest/gtest.h>

#include <memory>

#include "load_fixture.h"
#include "module_bytes.h"
#include "platform/keyboard.h"
#include "platform/machine/keymap.h"
#include "platform/machine/machine.h"
#include "platform/pchw.h"
#include "tests/support/step_frontend.h"

namespace {

using test_support::steps;
using namespace songintro_test;

// The module file's host name: the program's code page 437 name in UTF-8.
constexpr const char* kModuleName =
    "d\xC3\x86\xE2\x94\xBC\xC3\x86.\xE2\x96\xA0"
    "1\xE2\x96\xA0";

class Intro : public LoadFolder {
   protected:
    void SetUp() override {
        LoadFolder::SetUp();
        pc::Machine& m = pc::machine();
        if (!m.frontend()) m.start("songintro-test", test_support::make_step_frontend());
        steps().clear();
        m.clear_keys();
    }
};

void Press(uint16_t word) {
    steps().push_back([word] { pc::machine().push_key(word); });
}

TEST_F(Intro, TheKeyThatEndedTheMusicStaysInTheBufferAndTheTimerIsRestored) {
    Write("SOUND.CFG", std::string{4, 0} + U16(0x220) + std::string{7, 1} + U16(44100));
    Write(kModuleName, Form(Chunk("SONG", SongRecord({})) + InstChunk(Ramp(500)) +
                            PattChunk(std::string{'\xC0', 49, 1, 0} + std::string(63, '\0'))));
    const pc::InterruptHandler bios = pc::get_interrupt_vector(pc::kTimerVector);
    Press(pc::kKeyEsc);    // no setup: the SOUND.CFG above
    Press(pc::kKeySpace);  // seen after the fade-in: ends the music
    EXPECT_EQ(songintro::IntroMain(0, nullptr), 0);
    EXPECT_EQ(pc::machine().keys_in_buffer(), 1u);
    EXPECT_EQ(pc::machine().take_key(), pc::kKeySpace);
    EXPECT_EQ(pc::get_interrupt_vector(pc::kTimerVector), bios);
    EXPECT_EQ(pc::dsik::DSMTypeOfRAM(), pc::dsik::kRamNone) << "the kit is shut down";
}

}  // namespace
