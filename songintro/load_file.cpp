/*
 * Wraps one open DOS file for the loaders, with the file's own position as the only cursor.
 * OpenLoadFile measures the size once, and BytesLeft compares it with the current position, so
 * reads, skips and sample loads can refuse a count the file does not hold before they move or
 * allocate.
 */
#include "songintro/load_file.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "songintro/load.h"

namespace songintro {

using namespace pc::dsik;

int OpenLoadFile(const char* FileName, int32_t Offset, TLoadFile* File) {
    if (pc::dos_open(FileName, pc::OpenMode::Read, &File->Handle) != pc::kDosOk) {
        File->Handle = -1;
        return kLoadNotFound;
    }
    if (pc::dos_seek(File->Handle, 0, pc::SeekFrom::End, &File->Size) != pc::kDosOk)
        return kLoadDamaged;
    if (pc::dos_seek(File->Handle, Offset, pc::SeekFrom::Start, nullptr) != pc::kDosOk)
        return kLoadDamaged;
    return 0;
}

void CloseLoadFile(TLoadFile* File) {
    if (File->Handle >= 0) pc::dos_close(File->Handle);
    File->Handle = -1;
}

uint32_t BytesLeft(const TLoadFile& File) {
    uint32_t Position = 0;
    // A failed seek counts as nothing left, so a read of one byte or more is then refused.
    if (pc::dos_seek(File.Handle, 0, pc::SeekFrom::Current, &Position) != pc::kDosOk) return 0;
    return Position < File.Size ? File.Size - Position : 0;
}

bool ReadBytes(const TLoadFile& File, void* Buffer, uint32_t Count) {
    if (Count > BytesLeft(File)) return false;
    unsigned Read = 0;
    return pc::dos_read(File.Handle, Buffer, Count, &Read) == pc::kDosOk && Read == Count;
}

bool SkipBytes(const TLoadFile& File, uint32_t Count) {
    // The seek takes a signed distance, so a count above INT32_MAX cannot be passed on.
    if (Count > BytesLeft(File) || Count > INT32_MAX) return false;
    return pc::dos_seek(File.Handle, static_cast<int32_t>(Count), pc::SeekFrom::Current, nullptr) ==
           pc::kDosOk;
}

uint16_t Word(const uint8_t* Bytes) {
    return static_cast<uint16_t>(Bytes[0] | Bytes[1] << 8);
}

uint32_t DWord(const uint8_t* Bytes) {
    // Low word first: bytes 78 56 34 12 give 0x12345678.
    return Word(Bytes) | static_cast<uint32_t>(Word(Bytes + 2)) << 16;
}

bool IsId(const uint8_t* Bytes, const char* Id) {
    return std::memcmp(Bytes, Id, 4) == 0;
}

int ReadSampleData(const TLoadFile& File, DSMInst* Inst, uint32_t Budget) {
    Inst->Address = nullptr;
    if (Inst->Length == 0) return 0;
    // Tested against the file first, so an absurd length is reported as damage and never reaches
    // malloc.
    if (Inst->Length > BytesLeft(File)) return kLoadDamaged;
    if (Inst->Length > Budget) return kLoadNoMemory;
    auto* Data = static_cast<uint8_t*>(std::malloc(Inst->Length));
    if (!Data) return kLoadNoMemory;
    if (!ReadBytes(File, Data, Inst->Length)) {
        std::free(Data);
        return kLoadDamaged;
    }
    // The kit gets only the instrument, so Address is set before the call and cleared again if it
    // refuses.
    Inst->Address = Data;
    if (DSMAllocSampleData(Inst) != 0) {
        Inst->Address = nullptr;
        std::free(Data);
        return kLoadNoCardMemory;
    }
    if (DSMTypeOfRAM() == kRamOwn) std::free(Data);
    return 0;
}

}  // namespace songintro
