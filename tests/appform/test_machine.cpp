/*
 * Tests queue closures on one shared list of steps, and the step front end plays them as the
 * program waits. ResetMachine must come first in a test, since it starts the machine and drops the
 * steps and keys left by the one before.
 */
#include "test_machine.h"

#include <memory>

#include "platform/console.h"
#include "platform/machine/keymap.h"
#include "platform/machine/machine.h"
#include "platform/video.h"
#include "tests/support/step_frontend.h"

namespace appform_test {

using test_support::steps;

uint16_t KeyWord(const char* name) {
    return pc::bios_key(*pc::key_by_name(name));
}

std::vector<uint16_t> Typed(const std::string& text) {
    std::vector<uint16_t> words;
    // The cast keeps codes above 127 from turning negative.
    for (char c : text) words.push_back(pc::bios_key_char(static_cast<uint8_t>(c)));
    return words;
}

void ResetMachine() {
    pc::Machine& m = pc::machine();
    if (!m.frontend()) m.start("appform-test", test_support::make_step_frontend());
    steps().clear();
    m.clear_keys();
    pc::set_video_mode(0x03);
    pc::set_text_attr(0x07);
}

void PressKeys(const std::vector<uint16_t>& words) {
    steps().push_back([words] {
        for (uint16_t w : words) pc::machine().push_key(w);
    });
}

void Press(const char* name) {
    PressKeys({KeyWord(name)});
}
void Type(const std::string& text) {
    PressKeys(Typed(text));
}
void Check(std::function<void()> check) {
    steps().push_back(std::move(check));
}

// Counts keys pushed but not yet read too, so 0 means that the program took all of its input.
size_t StepsLeft() {
    return steps().size() + pc::machine().keys_in_buffer();
}

int64_t Now() {
    return pc::machine().now();
}
double ElapsedMs(int64_t since_ns) {
    return static_cast<double>(Now() - since_ns) / 1e6;
}

}  // namespace appform_test
