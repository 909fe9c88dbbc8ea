/*
 * Loads and saves the sound card record as a raw memory image, so the layout of DSMCard is the
 * file format and a changed field makes older files unreadable or misread.
 */
#include "songintro/sound_config.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/dos.h"

namespace songintro {
namespace {

static_assert(std::endian::native == std::endian::little, "SOUND.CFG is the record's bytes");
constexpr unsigned kRecordBytes = sizeof(DSMCard);

}  // namespace

const char* const kSoundConfigName = "SOUND.CFG";

int DSMLoadSetup(DSMCard* Card) {
    int Handle = -1;
    if (pc::dos_open(kSoundConfigName, pc::OpenMode::Read, &Handle) != pc::kDosOk) return 1;
    // Reading into a local buffer leaves the caller's record untouched when the file is short or
    // the read fails.
    uint8_t Bytes[kRecordBytes];
    unsigned Read = 0;
    const int Result = pc::dos_read(Handle, Bytes, kRecordBytes, &Read);
    // Closed before the result is tested, so the failure path releases the handle too.
    pc::dos_close(Handle);
    if (Result != pc::kDosOk || Read != kRecordBytes) return 1;
    std::memcpy(Card, Bytes, kRecordBytes);
    return 0;
}

int DSMSaveSetup(const DSMCard* Card) {
    int Handle = -1;
    if (pc::dos_create_replacing(kSoundConfigName, &Handle) != pc::kDosOk) return 1;
    unsigned Written = 0;
    // The count is tested as well as the code, so a short write is also reported as a failure.
    const bool Complete = pc::dos_write(Handle, Card, kRecordBytes, &Written) == pc::kDosOk &&
                          Written == kRecordBytes;
    // The commit keeps the earlier file when the write failed.
    const bool Committed = pc::dos_commit(Handle) == pc::kDosOk;
    return Complete && Committed ? 0 : 1;
}

}  // namespace songintro
