/*
 * Asks the user about a failed device operation and keeps the answer for the code that started it.
 * The handler stores it in last_answer; TakeCriticalAnswer, which GaveUp uses too, sets that back
 * to 0, so an answer is seen once.
 */
#include "artview/critical.h"

#include <cstdio>

#include "artview/message.h"

namespace artview {

namespace {

constexpr unsigned kNotADisk = 0x8000;
constexpr unsigned kLowByte = 0xFF;
// Codes past the table (sharing and lock violations of later DOS versions) are shown as
// the general failure they are to this program.
constexpr unsigned kGeneralFailure = 12;

int last_answer = 0;

}  // namespace

const char* const err_msg[kErrorMessages] = {
    "Drive %c: is write protected",
    "Unknown unit",
    "Drive %c: not ready",
    "Unknown command",
    "Data error (CRC)",
    "Bad request",
    "Seek error",
    "Unknown media type",
    "sector not found",
    "printer out of paper",
    "write fault",
    "read fault",
    "General failure error on drive %c:",
    "reserved",
    "reserved",
    "Invalid disk change",
};

char msg[kMsgSize];

int handler(unsigned deverr, unsigned errval, void*) {
    if (deverr & kNotADisk) {
        error_win("Device error");
        return last_answer = kDeviceErrorCode;
    }
    const int drive = static_cast<int>(deverr & kLowByte);
    unsigned code = errval & kLowByte;
    if (code >= kErrorMessages) code = kGeneralFailure;
    // Drive 1 with code 2 gives "Drive B: not ready"; a text without %c ignores the letter.
    std::snprintf(msg, sizeof msg, err_msg[code], 'A' + drive);
    return last_answer = error_win(msg);
}

int TakeCriticalAnswer() {
    const int answer = last_answer;
    last_answer = 0;
    return answer;
}

bool GaveUp() {
    // A Retry is forgotten here as well, so code that acts on one must call TakeCriticalAnswer
    // itself.
    return TakeCriticalAnswer() == kCancel;
}

}  // namespace artview
