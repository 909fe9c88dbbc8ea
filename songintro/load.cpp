/*
 * Builds a module in memory from a RIFF form. DSMLoad allocates the record and opens the file, and
 * ReadChunks walks the chunk list, handing song, instrument and pattern chunks to their readers
 * and skipping the rest. Each reader takes its bytes from the file's current position and returns
 * 0 or a load status, which stops the walk. The instrument and pattern readers free their own
 * unfinished block and fill their slot only on success, so DSMFree can release a half-loaded
 * module by its slots.
 */
#include "songintro/load.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "songintro/load_file.h"
#include "songintro/pattern_rows.h"

namespace songintro {

int16_t DSMStatus = 0;

namespace {

using namespace pc::dsik;

constexpr uint32_t kFormHeaderBytes = 12;
constexpr uint32_t kChunkHeaderBytes = 8;
constexpr uint32_t kFormTypeBytes = 4;
constexpr uint32_t kInstRecordBytes = 64;
constexpr uint32_t kPattLengthBytes = 2;

// Where the fields of an instrument record lie in the file.
enum InstField : int {
    kInstFileName = 0,
    kInstFlags = 13,
    kInstVolume = 15,
    kInstLength = 16,
    kInstLoopStart = 20,
    kInstLoopEnd = 24,
    kInstMidCRate = 32,
    kInstPeriod = 34,
    kInstSampleName = 36,
};

// Fields are picked out at byte offsets, so the file's layout need not match DSMInst and an odd
// offset such as 13 is no trouble. Bytes 28 to 31 are passed over: Address starts null and is set
// once the sample is read.
void DecodeInstrument(const uint8_t* Record, DSMInst* Inst) {
    std::memcpy(Inst->FileName, Record + kInstFileName, kFileNameLength);
    Inst->Flags = Word(Record + kInstFlags);
    Inst->Volume = Record[kInstVolume];
    Inst->Length = DWord(Record + kInstLength);
    Inst->LoopStart = DWord(Record + kInstLoopStart);
    Inst->LoopEnd = DWord(Record + kInstLoopEnd);
    Inst->Address = nullptr;
    Inst->MidCRate = Word(Record + kInstMidCRate);
    Inst->Period = Word(Record + kInstPeriod);
    std::memcpy(Inst->SampleName, Record + kInstSampleName, kSampleNameLength);
}

// The song header; a chunk shorter than the header leaves the rest zero.
int ReadSong(const TLoadFile& File, uint32_t Size, DSMSong* Song) {
    static_assert(std::endian::native == std::endian::little, "the header is the chunk's bytes");
    // A larger chunk would run past the end of the record.
    if (Size > sizeof(DSMSong)) return kLoadBadFormat;
    *Song = DSMSong{};
    return ReadBytes(File, Song, Size) ? 0 : kLoadDamaged;
}

// An instrument record and its sample; `SampleBytes` counts the module's sample bytes.
int ReadInstrument(const TLoadFile& File, uint32_t* SampleBytes, DSMInst** Slot) {
    auto* Inst = static_cast<DSMInst*>(std::malloc(sizeof(DSMInst)));
    if (!Inst) return kLoadNoMemory;
    uint8_t Record[kInstRecordBytes];
    if (!ReadBytes(File, Record, kInstRecordBytes)) {
        std::free(Inst);
        return kLoadDamaged;
    }
    DecodeInstrument(Record, Inst);
    // The budget is what the module has left: after 10 MB of samples, 6 MB of the 16. An accepted
    // sample never exceeds it, so the subtraction cannot wrap.
    if (int Status = ReadSampleData(File, Inst, kMaxSampleBytes - *SampleBytes)) {
        std::free(Inst);
        return Status;
    }
    *SampleBytes += Inst->Length;
    *Slot = Inst;
    return 0;
}

// A pattern block of exactly its Length bytes, whose data must hold all 64 rows.
int ReadPattern(const TLoadFile& File, DSMPatt** Slot) {
    uint8_t LengthBytes[kPattLengthBytes];
    if (!ReadBytes(File, LengthBytes, kPattLengthBytes)) return kLoadDamaged;
    const uint16_t Length = Word(LengthBytes);
    // Length counts its own two bytes, so 100 means 98 bytes of data; the first test keeps the
    // subtraction from going below zero.
    if (Length < kPattLengthBytes || Length - kPattLengthBytes > BytesLeft(File))
        return kLoadDamaged;
    auto* Patt = static_cast<DSMPatt*>(std::malloc(Length));
    if (!Patt) return kLoadNoMemory;
    Patt->Length = Length;
    if (!ReadBytes(File, Patt->Data, Length - kPattLengthBytes) || !PatternRowsComplete(Patt)) {
        std::free(Patt);
        return kLoadDamaged;
    }
    *Slot = Patt;
    return 0;
}

// The chunk list: every chunk must lie inside the form, and the loader stops only when
// the form's count is used up exactly.
int ReadChunks(const TLoadFile& File, DSM* Module) {
    uint8_t Header[kFormHeaderBytes];
    if (!ReadBytes(File, Header, kFormHeaderBytes)) return kLoadDamaged;
    if (!IsId(Header, "RIFF") || !IsId(Header + 8, "DSMF")) return kLoadBadFormat;
    const uint32_t FormSize = DWord(Header + 4);
    if (FormSize < kFormTypeBytes) return kLoadDamaged;
    // The form size includes the type id already read: a form of 112 with one 100-byte chunk
    // leaves 108, and 108 - (100 + 8) = 0 ends the loop.
    uint32_t Remaining = FormSize - kFormTypeBytes;
    int Insts = 0, Patts = 0;
    uint32_t SampleBytes = 0;
    while (Remaining != 0) {
        uint8_t Chunk[kChunkHeaderBytes];
        if (Remaining < kChunkHeaderBytes || !ReadBytes(File, Chunk, kChunkHeaderBytes))
            return kLoadDamaged;
        const uint32_t Size = DWord(Chunk + 4);
        // Remaining is at least 8 here, so the subtraction cannot wrap, and a huge Size is refused
        // before the sum below could overflow.
        if (Size > Remaining - kChunkHeaderBytes) return kLoadDamaged;
        Remaining -= Size + kChunkHeaderBytes;
        int Status = 0;
        if (IsId(Chunk, "SONG")) {
            Status = ReadSong(File, Size, &Module->Song);
        } else if (IsId(Chunk, "INST")) {
            // Tested before the count goes up, so the index stays inside the slots.
            if (Insts == kMaxInstruments) return kLoadBadFormat;
            Status = ReadInstrument(File, &SampleBytes, &Module->Inst[Insts++]);
        } else if (IsId(Chunk, "PATT")) {
            if (Patts == kMaxPatterns) return kLoadBadFormat;
            Status = ReadPattern(File, &Module->Patt[Patts++]);
        } else if (!SkipBytes(File, Size)) {
            Status = kLoadDamaged;
        }
        if (Status) return Status;
    }
    return 0;
}

}  // namespace

DSM* DSMLoad(const char* FileName, int32_t Offset) {
    // Zeroed so that a slot not yet filled is null, which DSMFree relies on after a failure.
    auto* Module = static_cast<DSM*>(std::calloc(1, sizeof(DSM)));
    if (!Module) {
        DSMStatus = kLoadNoMemory;
        return nullptr;
    }
    TLoadFile File;
    int Status = OpenLoadFile(FileName, Offset, &File);
    if (Status == 0) Status = ReadChunks(File, Module);
    CloseLoadFile(&File);
    if (Status != 0) {
        DSMFree(Module);
        DSMStatus = static_cast<int16_t>(Status);
        return nullptr;
    }
    return Module;
}

void DSMFree(DSM* Module) {
    if (!Module) return;
    for (DSMInst* Inst : Module->Inst) DSMFreeSample(Inst);
    for (DSMPatt* Patt : Module->Patt) std::free(Patt);
    std::free(Module);
}

}  // namespace songintro
