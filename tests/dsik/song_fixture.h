// A module built in memory for the player's and the kit's tests: two instruments, patterns
// from a few rows of events, the song header's fields set by the test.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dsik/sound.h"

namespace dsik_test {

// One event: the channel and the parts given (a volume below 0 and a command below 0 are
// absent).
std::string Ev(int channel, int note, int instrument = 0, int volume = -1, int command = -1,
               int param = 0);
// 64 rows: those of `rows` (row number -> its events), the rest empty.
std::string Rows(const std::map<int, std::string>& rows);

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

class Song {
   public:
    Song();
    // Pattern n from its packed rows (or exactly the bytes given, for a damaged one).
    void AddPattern(const std::string& rows);
    void SetOrders(const std::vector<int>& orders);
    pc::dsik::DSM* Module() { return &module_; }
    pc::dsik::DSMSong& Header() { return module_.Song; }
    pc::dsik::DSMInst& Instrument(int n) { return inst_[static_cast<size_t>(n - 1)]; }

    // Instrument 1: a looped sawtooth at 8363 Hz, volume 40; instrument 2: at 16726 Hz,
    // volume 20. Their bytes are the test's own main memory.
    static constexpr int kSampleBytes = 4000;

   private:
    pc::dsik::DSM module_{};
    pc::dsik::DSMInst inst_[2]{};
    std::vector<uint8_t> bytes_[2];
    std::vector<std::unique_ptr<pc::dsik::DSMPatt, FreeDeleter>> patterns_;
};

}  // namespace dsik_test
