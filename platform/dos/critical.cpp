// Critical errors and the DOS error codes of host failures.
#include <cerrno>
#include <cstdint>

#include "platform/dos.h"
#include "platform/dos/host.h"

namespace pc {

namespace {

// Device error codes handed to the critical-error handler in the low byte of errval.
constexpr unsigned kDeviceWriteProtect = 0x00;
constexpr unsigned kDeviceNotReady = 0x02;
constexpr unsigned kDeviceGeneralFailure = 0x0C;
// Without a handler the call fails with the matching extended error, which DOS numbers
// from 19 on in the order of the device codes.
constexpr int kFirstDeviceError = kDosWriteProtect;
// deverr: drive number in the low byte, bit 8 set when the operation was a write,
// bit 15 clear for a disk.
constexpr unsigned kDeverrDriveMask = 0xFF;
constexpr unsigned kDeverrWrite = 0x100;

CriticalHandler installed_handler = nullptr;
bool in_handler = false;

int critical_error(int drive, unsigned code, dos_host::Access access) {
    int unhandled = kFirstDeviceError + static_cast<int>(code);
    // A handler that fails a DOS call of its own gets no second prompt.
    if (!installed_handler || in_handler) return unhandled;
    unsigned deverr = static_cast<unsigned>(drive) & kDeverrDriveMask;
    if (access == dos_host::Access::Write) deverr |= kDeverrWrite;
    in_handler = true;
    int answer = installed_handler(deverr, code, nullptr);
    in_handler = false;
    // The call failed whatever the handler says: an answer of 0 must not turn it into a
    // success.
    return answer == kDosOk ? unhandled : answer;
}

}  // namespace

void set_critical_handler(CriticalHandler handler) {
    installed_handler = handler;
}

namespace dos_host {

int drive_not_ready(int drive) {
    return critical_error(drive, kDeviceNotReady, Access::Read);
}

int dos_error(int err, int drive, Access access, int not_found) {
    switch (err) {
        case 0:
            return kDosOk;
        case ENOENT:
            return not_found;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return kDosPathNotFound;
        case EMFILE:
        case ENFILE:
            return kDosTooManyFiles;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kDosDiskFull;
        case EBADF:
            return kDosInvalidHandle;
        case EIO:
            return critical_error(drive, kDeviceGeneralFailure, access);
        case ENOMEDIUM:
            return critical_error(drive, kDeviceNotReady, access);
        case EROFS:
            if (access == Access::Write) return critical_error(drive, kDeviceWriteProtect, access);
            return kDosAccessDenied;
        default:
            return kDosAccessDenied;
    }
}

}  // namespace dos_host
}  // namespace pc
