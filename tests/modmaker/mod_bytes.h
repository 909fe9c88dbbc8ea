// Small MOD files made in memory for the converter's tests, laid out as a MOD file is:
// title, 31 sample headers, song length, restart byte, order list, signature, patterns of
// 64 rows x the channels, sample data. Numbers big-endian, lengths in 16-bit words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modmaker_test {

struct ModSample {
    uint16_t words = 0;  // length
    uint8_t finetune = 0;
    uint8_t volume = 64;
    uint16_t loop_start_words = 0;
    uint16_t loop_words = 1;  // 1: no loop
};

struct ModCell {
    int pattern = 0, row = 0, channel = 0;
    uint16_t period = 0;
    uint8_t sample = 0;
    uint8_t effect = 0, param = 0;
};

struct ModFile {
    std::string title = "tiny tune";
    std::vector<ModSample> samples;  // sample 1 first; the rest of the 31 are empty
    std::vector<uint8_t> orders = {0};
    uint8_t song_length = 0;  // 0: the size of `orders`
    std::string signature = "M.K.";
    int channels = 4;  // as the signature says
    int patterns = 1;
    std::vector<ModCell> cells;
};

// The file; each sample's bytes count up from its number (sample 2: 2, 3, 4, ...).
std::string ModBytes(const ModFile& mod);

}  // namespace modmaker_test
