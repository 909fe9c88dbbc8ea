// The module loader: the first byte chooses the kit's sample memory (bits 0-1: none, main,
// a small card, the silent device) and whether the rest is loaded as a module or, with
// bit 2, as a WAVE sample; the rest is the file. Whatever loads is released again, so a
// leak or a read past a record shows.
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "platform/dsik/sample_memory.h"
#include "songintro/load.h"
#include "songintro/pattern_rows.h"

namespace {

constexpr size_t kSmallCard = 64 * 1024;
constexpr uint8_t kKitBits = 0x03;
constexpr uint8_t kAsSample = 0x04;
constexpr const char* kFileName = "FUZZ.DSM";

void StartKit(uint8_t mode) {
    switch (mode & kKitBits) {
        case 1:
            pc::dsik::use_main_memory();
            break;
        case 2:
            pc::dsik::use_card_memory(kSmallCard);
            break;
        case 3:
            pc::dsik::use_no_memory();
            break;
        default:
            pc::dsik::close_sample_memory();
            break;
    }
}

// Every event of every row, as a player reads them.
void ReadRows(const songintro::DSM* module) {
    for (const songintro::DSMPatt* patt : module->Patt) {
        if (!patt) continue;
        int pos = 0;
        for (int row = 0; row < songintro::kPatternRows; ++row) {
            songintro::TEvent event;
            while (patt->Data[pos] != songintro::kRowEnd)
                pos = songintro::ReadEvent(patt->Data, patt->Length - 2, pos, &event);
            ++pos;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartMachine();
    if (size < 1) return 0;
    StartKit(data[0]);
    fuzz::WriteFile(kFileName, data + 1, size - 1);
    if (data[0] & kAsSample) {
        songintro::DSMFreeSample(songintro::DSMLoadSample(kFileName, 0));
    } else if (songintro::DSM* module = songintro::DSMLoad(kFileName, 0)) {
        ReadRows(module);
        songintro::DSMFree(module);
    }
    pc::dsik::close_sample_memory();
    return 0;
}
