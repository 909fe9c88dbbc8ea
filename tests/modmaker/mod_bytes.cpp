/*
 * Lays out a MOD file in one string from front to back, each text padded or cut to its fixed
 * width, so that the headers begin at byte 20, the song length stands at 950 and, after a
 * four-byte signature, the patterns begin at 1084.
 */
#include "mod_bytes.h"

namespace modmaker_test {

namespace {

constexpr int kSamples = 31;
constexpr int kRows = 64, kCellBytes = 4;

void Big16(std::string* out, uint16_t v) {
    out->push_back(char(v >> 8));
    out->push_back(char(v & 0xFF));
}

}  // namespace

std::string ModBytes(const ModFile& mod) {
    std::string out = mod.title;
    out.resize(20, '\0');
    for (int i = 0; i < kSamples; ++i) {
        ModSample s = i < int(mod.samples.size()) ? mod.samples[i] : ModSample{};
        std::string name = "sample " + std::to_string(i + 1);
        name.resize(22, '\0');
        out += name;
        Big16(&out, s.words);
        out.push_back(char(s.finetune));
        out.push_back(char(s.volume));
        Big16(&out, s.loop_start_words);
        Big16(&out, s.loop_words);
    }
    out.push_back(char(mod.song_length ? mod.song_length : mod.orders.size()));
    out.push_back(char(0x7F));
    std::string orders(mod.orders.begin(), mod.orders.end());
    orders.resize(128, '\0');
    out += orders;
    out += mod.signature;
    const size_t pattern_bytes = size_t(kRows * mod.channels * kCellBytes);
    std::string patterns(pattern_bytes * mod.patterns, '\0');
    // Cells may come in any order, since each is written at its own offset; a later cell
    // overwrites an earlier one at the same place. The sample number is split over two bytes:
    // sample 1, period 428 (0x1AC), effect 0xA, parameter 0x01 become 01 AC 1A 01.
    for (const ModCell& c : mod.cells) {
        size_t at = pattern_bytes * c.pattern + (c.row * mod.channels + c.channel) * kCellBytes;
        patterns[at] = char((c.sample & 0xF0) | (c.period >> 8));
        patterns[at + 1] = char(c.period & 0xFF);
        patterns[at + 2] = char((c.sample & 0x0F) << 4 | c.effect);
        patterns[at + 3] = char(c.param);
    }
    out += patterns;
    for (size_t i = 0; i < mod.samples.size(); ++i)
        for (int b = 0; b < mod.samples[i].words * 2; ++b) out.push_back(char(i + 1 + b));
    return out;
}

}  // namespace modmaker_test
