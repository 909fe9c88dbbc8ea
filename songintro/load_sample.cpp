// A single sample from a RIFF WAVE file, and the release of an instrument.
#include <cstdlib>

#include "songintro/load.h"
#include "songintro/load_file.h"

namespace songintro {
namespace {

using namespace pc::dsik;

constexpr uint32_t kWaveHeaderBytes = 44;
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kMonoChannels = 1;
constexpr uint16_t kSampleBits = 8;
constexpr uint32_t kPeriodClock = 3579364;  // a period's clock: rate = kPeriodClock / period
constexpr uint8_t kFullVolume = 64;

// Where the fields of the header lie: the file's header in its one fixed layout.
enum WaveField : int {
    kWaveRiff = 0,
    kWaveType = 8,
    kWaveFmt = 12,
    kWaveFormat = 20,
    kWaveChannels = 22,
    kWaveRate = 24,
    kWaveBits = 34,
    kWaveData = 36,
    kWaveDataSize = 40,
};

int ReadWave(const TLoadFile& File, DSMInst* Inst) {
    uint8_t Header[kWaveHeaderBytes];
    if (!ReadBytes(File, Header, kWaveHeaderBytes)) return kLoadDamaged;
    if (!IsId(Header + kWaveRiff, "RIFF") || !IsId(Header + kWaveType, "WAVE") ||
        !IsId(Header + kWaveFmt, "fmt ") || !IsId(Header + kWaveData, "data") ||
        Word(Header + kWaveFormat) != kPcmFormat || Word(Header + kWaveChannels) != kMonoChannels ||
        Word(Header + kWaveBits) != kSampleBits)
        return kLoadBadFormat;
    const uint32_t Rate = DWord(Header + kWaveRate);
    if (Rate == 0) return kLoadBadFormat;
    Inst->Period = static_cast<uint16_t>(kPeriodClock / Rate);
    Inst->Length = DWord(Header + kWaveDataSize);
    Inst->MidCRate = static_cast<uint16_t>(Rate);
    Inst->Volume = kFullVolume;
    return ReadSampleData(File, Inst, kMaxSampleBytes);
}

}  // namespace

DSMInst* DSMLoadSample(const char* FileName, int32_t Offset) {
    auto* Inst = static_cast<DSMInst*>(std::calloc(1, sizeof(DSMInst)));
    if (!Inst) {
        DSMStatus = kLoadNoMemory;
        return nullptr;
    }
    TLoadFile File;
    int Status = OpenLoadFile(FileName, Offset, &File);
    if (Status == 0) Status = ReadWave(File, Inst);
    CloseLoadFile(&File);
    if (Status != 0) {
        std::free(Inst);
        DSMStatus = static_cast<int16_t>(Status);
        return nullptr;
    }
    return Inst;
}

// The kit gives back what it held (Address null then); what is left is main memory.
void DSMFreeSample(DSMInst* Inst) {
    if (!Inst) return;
    if (Inst->Address) {
        DSMFreeSampleData(Inst);
        std::free(Inst->Address);
    }
    std::free(Inst);
}

}  // namespace songintro
