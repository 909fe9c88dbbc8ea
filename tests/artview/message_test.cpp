// The message box and the error box: texts, buttons and the keys that pick them; the
// critical-error handler's texts and answers, and a drive that is not ready answered in the
// error box while a DOS call waits.
#include "artview/message.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "artview/critical.h"
#include "artview/sauce.h"
#include "artview/viewers.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "test_machine.h"

namespace {

using namespace artview_test;
using namespace artview;

// Drives the message box, the error box and the critical-error handler with a script. Press and
// Check queue steps before the call under test, the box works through them in order while it waits
// for keys, and StepsLeft then shows whether the script was used up. The box calls block until a
// button is picked, so what a box looks like has to be checked from a queued step; after the call
// the old screen is back. The machine is reset before steps are queued.
class Boxes : public ::testing::Test {
   protected:
    void SetUp() override { ResetMachine(); }
};

// Returns a copy by value, not a pointer into the text buffer, so a picture taken before a box
// opens can be compared with the buffer after it closes.
std::array<uint8_t, pc::kTextBufferBytes> Screen() {
    std::array<uint8_t, pc::kTextBufferBytes> s{};
    std::memcpy(s.data(), pc::text_buffer(), s.size());
    return s;
}

// RowText takes the row first and then the first and last column, both included, while CharAt and
// AttrAt take column, row. An 18-character text such as "Not enough memory!" is therefore read
// from columns 23 to 22 + 18 = 40 of row 6.
void ExpectBox(const std::string& text) {
    EXPECT_EQ(RowText(5, 37, 43), " Error ");
    EXPECT_EQ(CharAt(21, 5), 0xC9);
    EXPECT_EQ(RowText(6, 23, 22 + static_cast<int>(text.size())), text);
    EXPECT_EQ(AttrAt(23, 6), 0x70);
}

TEST_F(Boxes, MessageWaitsForEnterAndGivesTheScreenBack) {
    pc::put_text("under the box");
    const auto before = Screen();
    Check([] {
        ExpectBox("Not enough memory!");
        EXPECT_EQ(RowText(7, 37, 43), "   Ok  ");
        EXPECT_EQ(AttrAt(37, 7), 0x07) << "the Ok button is highlighted";
        EXPECT_EQ(AttrAt(45, 7), 0x70);
    });
    // Esc is no answer here: the check queued behind it still has to find the box on the screen.
    Press({pc::kKeyEsc});
    Check([] { ExpectBox("Not enough memory!"); });
    Press({'x', pc::kKeyDown, pc::kKeyRight});
    Check([] { EXPECT_EQ(AttrAt(37, 7), 0x07) << "the only button stays highlighted"; });
    Press({pc::kKeyEnter});
    Message(kNotEnoughMemory);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(Screen(), before);
}

TEST_F(Boxes, ErrorBoxButtons) {
    struct Case {
        const char* name;
        std::vector<KEY_T> keys;
        int answer;
    };
    // The buttons do not wrap in these cases, and Esc neither closes the box nor moves the
    // highlight: in the last case Right between two Esc presses still leads to Cancel.
    const Case cases[] = {
        {"Enter picks Retry", {pc::kKeyEnter}, kRetry},
        {"Right, Enter picks Cancel", {pc::kKeyRight, pc::kKeyEnter}, kCancel},
        {"Down, Enter picks Cancel", {pc::kKeyDown, pc::kKeyEnter}, kCancel},
        {"Right, Left back to Retry", {pc::kKeyRight, pc::kKeyLeft, pc::kKeyEnter}, kRetry},
        {"Right, Up back to Retry", {pc::kKeyRight, pc::kKeyUp, pc::kKeyEnter}, kRetry},
        {"End picks Cancel", {pc::kKeyEnd, pc::kKeyEnter}, kCancel},
        {"End, Home back to Retry", {pc::kKeyEnd, pc::kKeyHome, pc::kKeyEnter}, kRetry},
        {"Esc does nothing", {pc::kKeyEsc, pc::kKeyRight, pc::kKeyEsc, pc::kKeyEnter}, kCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMachine();
        // Taken after the reset and before the call, so it is the picture that the closing box
        // must restore.
        const auto before = Screen();
        Check([] {
            ExpectBox("Drive A: not ready");
            // The 15 columns are two button columns of eight with the last cell cut: " Retry  "
            // fills 33 to 40 and " Cancel" 41 to 47.
            EXPECT_EQ(RowText(7, 33, 47), " Retry   Cancel");
            EXPECT_EQ(CharAt(48, 7), ' ') << "the last blank of \" Cancel \" is cut";
            EXPECT_EQ(AttrAt(33, 7), 0x07);
            EXPECT_EQ(AttrAt(41, 7), 0x70);
        });
        for (KEY_T k : c.keys) Press({k});
        EXPECT_EQ(error_win("Drive A: not ready"), c.answer);
        EXPECT_EQ(StepsLeft(), 0u);
        EXPECT_EQ(Screen(), before);
    }
}

// A highlighted button takes the cells its text is cut to (seven of its column of eight),
// not the blank that parts it from its neighbour.
TEST_F(Boxes, AButtonsHighlightCoversItsTextAndNotTheBlankAfterIt) {
    struct Case {
        const char* name;
        bool error_box;
        std::vector<KEY_T> keys;
        int first, last;  // the highlighted columns of row 7
    };
    const Case cases[] = {
        {"Retry", true, {}, 33, 39},
        {"Cancel", true, {pc::kKeyRight}, 41, 47},
        {"Ok", false, {}, 37, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMachine();
        // Press takes an initializer list, which cannot be made from a vector, so just the first
        // key of a case is passed on. A case with two keys would need a loop as in
        // ErrorBoxButtons.
        if (!c.keys.empty()) Press(std::initializer_list<KEY_T>{c.keys.front()});
        Check([&c] {
            // The scan runs past the highlighted cells on purpose. For Retry it covers 33 to 48,
            // so the parting blank in column 40 and the Cancel cells must keep 0x70.
            const int buttons = c.error_box ? 33 : 37;  // the 16 columns of the button row
            for (int x = buttons; x < buttons + 16; ++x)
                EXPECT_EQ(AttrAt(x, 7), x >= c.first && x <= c.last ? 0x07 : 0x70)
                    << "column " << x;
        });
        Press({pc::kKeyEnter});
        if (c.error_box)
            error_win("Drive A: not ready");
        else
            Message("Not enough memory!");
        EXPECT_EQ(StepsLeft(), 0u);
    }
}

TEST_F(Boxes, TheHighlightFollowsTheKeys) {
    Press({pc::kKeyRight});
    Check([] {
        EXPECT_EQ(AttrAt(33, 7), 0x70);
        EXPECT_EQ(AttrAt(41, 7), 0x07);
    });
    Press({pc::kKeyEnter});
    EXPECT_EQ(error_win("x"), kCancel);
}

TEST_F(Boxes, CriticalErrorTexts) {
    struct Case {
        unsigned deverr, errval;
        const char* text;
    };
    // The low byte of the first value picks the drive letter, 0 for A:, so 0x0102 gives 2 and
    // drive C:. The low byte of the second picks the text, so 0x1102 reads as 2, "not ready". 0x11
    // has no text of its own here and ends as a general failure, just like 0x0C. Some texts name
    // no drive, whatever the first value says.
    const Case cases[] = {
        {0, 0, "Drive A: is write protected"},
        {3, 2, "Drive D: not ready"},
        {0x0102, 0x0C, "General failure error on drive C:"},
        {1, 1, "Unknown unit"},
        {0, 4, "Data error (CRC)"},
        {0, 8, "sector not found"},
        {0, 0x0F, "Invalid disk change"},
        {2, 0x1102, "Drive C: not ready"},
        {2, 0x11, "General failure error on drive C:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both answers are tried with every text, since the text must not influence what is
        // returned; msg still holds the text after the box has closed.
        for (int answer : {kRetry, kCancel}) {
            ResetMachine();
            const std::string text = c.text;
            Check([text] { ExpectBox(text); });
            if (answer == kCancel) Press({pc::kKeyRight});
            Press({pc::kKeyEnter});
            EXPECT_EQ(handler(c.deverr, c.errval, nullptr), answer);
            EXPECT_STREQ(msg, c.text);
        }
    }
}

TEST_F(Boxes, ADeviceThatIsNotADiskFailsWithCode5WhateverIsPicked) {
    for (bool cancel : {false, true}) {
        ResetMachine();
        Check([] { ExpectBox("Device error"); });
        if (cancel) Press({pc::kKeyRight});
        Press({pc::kKeyEnter});
        // With the top bit of the first value set the drive number does not count: the box says
        // "Device error" instead of "Drive A: not ready", and the picked button does not change
        // the result.
        EXPECT_EQ(handler(0x8000, 0x02, nullptr), 5);
    }
}

class NotReady : public ArtFolder {
   protected:
    void SetUp() override {
        ArtFolder::SetUp();
        // Installed after the base class has set up its folder and machine, so that a failing DOS
        // call in these tests ends in the error box.
        pc::set_critical_handler(handler);
    }
};

// The answer comes back as the failing call's error code: the program decides what a Retry
// means (the scans ask again), every other call simply fails.
TEST_F(NotReady, TheAnswerIsTheFailingCallsErrorCode) {
    for (int answer : {kRetry, kCancel}) {
        SCOPED_TRACE(answer);
        ResetMachine();
        // Installed anew after the reset, so the case does not rely on the handler outliving
        // ResetMachine.
        pc::set_critical_handler(handler);
        const auto before = Screen();
        Check([] { ExpectBox("Drive D: not ready"); });
        if (answer == kCancel) Press({pc::kKeyRight});
        Press({pc::kKeyEnter});
        int file = -1;
        EXPECT_EQ(pc::dos_open("D:\\ART.ANS", pc::OpenMode::Read, &file), answer);
        EXPECT_EQ(StepsLeft(), 0u);
        EXPECT_EQ(Screen(), before);
    }
}

// The single Enter picks Retry, yet GetSAUCE does not ask a second time: it returns 0 and the
// script is used up after one box.
TEST_F(NotReady, GetSAUCEFindsNoRecordOnADriveThatIsNotReady) {
    Press({pc::kKeyEnter});
    SAUCEREC sauce{};
    EXPECT_EQ(GetSAUCE("D:\\ART.ANS", &sauce), 0);
    EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(NotReady, ARetryingScanFindsTheDriveOnceItIsThere) {
    // This step runs while the first box is up, after the first search has failed and before Enter
    // picks Retry. Creating the "missing" folder is what makes drive D: ready, so the next search
    // succeeds.
    Check([this] {
        std::filesystem::create_directories(top_ / "missing");
        std::ofstream(top_ / "missing" / "ART.ANS", std::ios::binary) << "art";
    });
    Press({pc::kKeyEnter});
    pc::FindData found{};
    // The loop asks again as long as the result is kRetry. The first search returns kRetry and
    // makes prompts 1, the second returns kDosOk and ends the loop.
    int rc = pc::kDosOk;
    int prompts = 0;
    while ((rc = pc::find_first("D:\\*.ANS", 0, &found)) == kRetry) ++prompts;
    EXPECT_EQ(rc, pc::kDosOk);
    EXPECT_STREQ(found.name, "ART.ANS");
    EXPECT_EQ(prompts, 1);
}

// After Retry on a drive that stays away the viewer reports the file; Cancel gives up on it
// with no box more.
TEST_F(NotReady, AViewerOnADriveThatStaysAwayReportsTheFileUnlessGivenUp) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel" : "Retry");
        ResetMachine();
        pc::set_critical_handler(handler);
        if (cancel) Press({pc::kKeyRight});
        Press({pc::kKeyEnter});
        // Retry leads to two boxes, so the script needs two Enters: the first answers the drive
        // error, the second closes the viewer's own message. Cancel leads to one box and one
        // Enter.
        if (!cancel) {
            Check([] { ExpectBox(kCantOpenFile); });
            Press({pc::kKeyEnter});
        }
        ANSI_Reader("D:\\ART.ANS", Info(Record(kDataCharacter, kFileAnsi, 80, 25)));
        EXPECT_EQ(StepsLeft(), 0u);
    }
}

}  // namespace
