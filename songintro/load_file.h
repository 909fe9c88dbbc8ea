// The loader's side of a file: reads that never go past the file's end, little-endian
// numbers, and a sample's bytes read into main memory and handed to the sound kit.
#pragma once

#include <cstdint>

#include "platform/dsik/sound.h"

namespace songintro {

struct TLoadFile {
    int Handle = -1;
    uint32_t Size = 0;
};

// Opens the file and seeks to `Offset`: 0, kLoadNotFound or kLoadDamaged. The handle, once
// open, is closed by CloseLoadFile whatever the result.
int OpenLoadFile(const char* FileName, int32_t Offset, TLoadFile* File);
void CloseLoadFile(TLoadFile* File);
uint32_t BytesLeft(const TLoadFile& File);
// False when fewer than `Count` bytes could be read.
bool ReadBytes(const TLoadFile& File, void* Buffer, uint32_t Count);
bool SkipBytes(const TLoadFile& File, uint32_t Count);

uint16_t Word(const uint8_t* Bytes);
uint32_t DWord(const uint8_t* Bytes);
// True when the four bytes at `Bytes` are the chunk or file id `Id` ("RIFF", "INST").
bool IsId(const uint8_t* Bytes, const char* Id);

// Reads the instrument's Length sample bytes into main memory and hands them to the kit,
// taking at most `Budget` bytes: 0, or a load status with Address null and nothing kept.
// Length 0 leaves Address null and the kit untouched. When the kit keeps its own copy the
// main-memory bytes are released at once.
int ReadSampleData(const TLoadFile& File, pc::dsik::DSMInst* Inst, uint32_t Budget);

}  // namespace songintro
