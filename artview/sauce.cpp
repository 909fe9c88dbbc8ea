/*
 * Reads the block at a file's end and checks its first bytes for the record's ID.
 */
#include "artview/sauce.h"

#include <cstring>

#include "platform/dos.h"

namespace artview {

namespace {
constexpr char kSauceId[] = "SAUCE";
// Leaves out the literal's NUL, which the record's ID field does not have.
constexpr size_t kSauceIdLength = sizeof kSauceId - 1;
}  // namespace

int GetSAUCE(const char* filename, SAUCEREC* sauceRec) {
    int file = -1;
    if (pc::dos_open(filename, pc::OpenMode::Read, &file) != pc::kDosOk) return 0;
    int found = 0;
    SAUCEREC block;
    unsigned done = 0;
    // A read can succeed with fewer bytes, so the count is checked too.
    if (pc::dos_seek(file, -kSauceBytes, pc::SeekFrom::End, nullptr) == pc::kDosOk &&
        pc::dos_read(file, &block, kSauceBytes, &done) == pc::kDosOk && done == kSauceBytes) {
        std::memcpy(sauceRec, &block, kSauceBytes);
        found = std::memcmp(block.ID, kSauceId, kSauceIdLength) == 0;
    }
    pc::dos_close(file);
    return found;
}

}  // namespace artview
