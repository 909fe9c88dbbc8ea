// The critical-error handler: a disk or device operation that fails where DOS would ask
// "Abort, Retry, Ignore" asks in the error box instead, and the answer becomes the failing
// call's error code. Installed with pc::set_critical_handler(handler) at start-up.
#pragma once

namespace artview {

constexpr int kErrorMessages = 16;
constexpr int kMsgSize = 80;
constexpr int kDeviceErrorCode = 5;  // what a failure of a device that is not a disk returns

// The texts of the device error codes, "%c" standing for the drive letter.
extern const char* const err_msg[kErrorMessages];
// The text of the last critical error, as the error box showed it.
extern char msg[kMsgSize];

// deverr: bit 15 set for a device that is not a disk, else the drive (0 = A) in the low
// byte; errval: the device error code in the low byte. Returns kRetry or kCancel for a
// disk, kDeviceErrorCode for another device.
int handler(unsigned deverr, unsigned errval, void* devhdr);

// What the handler answered since the last call (kRetry, kCancel or kDeviceErrorCode), or 0
// when it was not called; the call forgets it. The directory scans act on the answer only,
// not on a search that fails by itself with the same code (a folder removed under them).
int TakeCriticalAnswer();
// True when a critical error since the last look was answered Cancel (and forgets the
// answer): the user gave up on what was being done, which then ends without another box.
bool GaveUp();

}  // namespace artview
