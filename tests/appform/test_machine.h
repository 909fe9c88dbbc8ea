// The PC for the form's unit tests: a machine on virtual time whose keyboard plays a list of
// steps (keys to press, checks to make while the program waits for a key). A program that
// waits with no step left throws KeysUsedUp, so a wrong rule fails the test instead of
// hanging it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/screen_cells.h"
#include "tests/support/step_frontend.h"

namespace appform_test {

using test_support::KeysUsedUp;

// BIOS key words of keys and typed text.
uint16_t KeyWord(const char* name);  // "Enter", "Esc", "Up", ...
std::vector<uint16_t> Typed(const std::string& text);

// Starts the machine once, clears the screen and the steps.
void ResetMachine();

// Steps, played in order whenever the program waits for a key and none is buffered.
void PressKeys(const std::vector<uint16_t>& words);
void Press(const char* name);
void Type(const std::string& text);
void Check(std::function<void()> check);
// Steps not played yet: a test whose program ended early leaves some.
size_t StepsLeft();

// Milliseconds of machine time since `since_ns`.
double ElapsedMs(int64_t since_ns);
int64_t Now();

// The screen's cells (1-based) and the characters of a row from one column to another.
using test_support::AttrAt;
using test_support::CharAt;
using test_support::RowText;

}  // namespace appform_test
