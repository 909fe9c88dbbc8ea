// The PC for the viewer's in-process tests: a machine on virtual time whose keyboard plays a
// list of steps (keys to press, checks to make while the program waits for a key), and a
// scratch folder that is drive C: and the current directory, with a drive D: whose folder
// is missing, so it is not ready.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "artview/keys.h"
#include "artview/sauce.h"
#include "tests/support/screen_cells.h"
#include "tests/support/step_frontend.h"

namespace artview_test {

using test_support::KeysUsedUp;

// Starts the machine once; text mode, attribute 7, the whole screen as the console window,
// no steps, no keys, no critical-error handler.
void ResetMachine();

// Steps, played in order whenever the program waits for a key and none is buffered.
void Press(std::initializer_list<artview::KEY_T> keys);
void Check(std::function<void()> check);
size_t StepsLeft();

using test_support::AttrAt;  // screen cells, from 1
using test_support::CharAt;
using test_support::RowText;  // code page 437 bytes
bool Blinking();              // attribute bit 7 blinks (not a bright background)

// A record of the given types and sizes, as the file holds it.
artview::SAUCEREC Record(uint8_t datatype, uint8_t filetype, uint16_t tinfo1, uint16_t tinfo2,
                         uint8_t flags = 0, int32_t filesize = 0);
std::string RecordBytes(const artview::SAUCEREC& sauce);
// What a viewer is given for a file with the record `sauce` whose art is `artLength` bytes
// (all of the file by default), as ReadSAUCE fills it.
artview::SAUCEINFO_T Info(const artview::SAUCEREC& sauce, uint32_t artLength = UINT32_MAX);
// An art file as the tagger leaves it: the data, the end-of-file mark, the record.
std::string Tagged(const std::string& data, const artview::SAUCEREC& sauce);

class ArtFolder : public ::testing::Test {
   protected:
    void SetUp() override;
    void TearDown() override;
    void WriteFile(const std::string& name, const std::string& bytes);

    std::filesystem::path top_, c_;

   private:
    std::filesystem::path saved_cwd_;
};

}  // namespace artview_test
