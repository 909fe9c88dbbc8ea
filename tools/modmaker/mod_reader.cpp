// The MOD layout: a 20-byte title, 31 sample headers of 30 bytes, the song length, a restart
// byte, 128 order entries and a 4-byte signature at 1080; then the patterns, 64 rows of four
// 4-byte cells each; then the sample data, signed 8-bit, in sample order. Numbers are
// big-endian and lengths count 16-bit words.
#include "mod_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <utility>

#include "pitch.h"

namespace modmaker {

namespace {

constexpr size_t kTitleBytes = 20;
constexpr int kSamples = 31;
constexpr size_t kSampleHeaderBytes = 30;
constexpr size_t kSampleNameBytes = 22;
constexpr size_t kSongLengthAt = 950;
constexpr size_t kRestartAt = 951;
constexpr size_t kOrdersAt = 952;
constexpr size_t kSignatureAt = 1080;
constexpr size_t kHeaderBytes = 1084;
constexpr int kModChannels = 4;
constexpr size_t kCellBytes = 4;
constexpr uint8_t kSampleHighBit = 0x10;
constexpr size_t kPatternBytes = kRows * kModChannels * kCellBytes;
constexpr uint32_t kNoLoopWords = 1;  // a loop of one word means no loop
constexpr uint8_t kNoRestart = 0x7F;  // the restart byte most trackers write
constexpr int kFinetuneSteps = 16;
constexpr int kFirstDownStep = 8;
constexpr int kMaxPanning = 255;

constexpr std::string_view kFourChannelTags[] = {"M.K.", "M!K!", "M&K!", "FLT4", "4CHN", "N.T."};

struct SampleHeader {
    std::string name;
    uint32_t length = 0;  // bytes
    int finetune = 0;     // step 0 to 15
    uint8_t volume = 0;
    uint32_t loop_start = 0, loop_length = 0;  // bytes
};

uint32_t big16(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 8 | bytes[at + 1];
}

std::string text_at(const std::vector<uint8_t>& bytes, size_t at, size_t size) {
    std::string text(bytes.begin() + at, bytes.begin() + at + size);
    text.resize(std::min(text.find('\0'), text.size()));
    return text;
}

// The channel count a signature of another layout names, or 0 when it names none.
int other_channels(std::string_view tag) {
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (tag == "CD81" || tag == "OKTA" || tag == "OCTA" || tag == "FLT8") return 8;
    if (digit(tag[0]) && tag.substr(1) == "CHN") return tag[0] - '0';
    if (digit(tag[0]) && digit(tag[1]) && tag.substr(2) == "CH")
        return (tag[0] - '0') * 10 + (tag[1] - '0');
    if (tag.substr(0, 3) == "TDZ" && digit(tag[3])) return tag[3] - '0';
    return 0;
}

bool check_signature(const std::vector<uint8_t>& bytes, std::string* error) {
    std::string_view tag(reinterpret_cast<const char*>(&bytes[kSignatureAt]), 4);
    for (std::string_view known : kFourChannelTags)
        if (tag == known) return true;
    if (int channels = other_channels(tag)) {
        *error = "a " + std::to_string(channels) + "-channel module (\"" + std::string(tag) +
                 "\"): only 4-channel MOD files are converted";
        return false;
    }
    std::string shown;
    for (char c : tag) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isprint(u)) {
            shown += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            shown += hex;
        }
    }
    *error =
        "not a 4-channel ProTracker MOD: no M.K., M!K!, M&K!, FLT4, 4CHN or N.T. at "
        "offset 1080 (found \"" +
        shown + "\"; 15-sample modules are not converted)";
    return false;
}

SampleHeader sample_header(const std::vector<uint8_t>& bytes, int index) {
    size_t at = kTitleBytes + index * kSampleHeaderBytes;
    SampleHeader header;
    header.name = text_at(bytes, at, kSampleNameBytes);
    header.length = big16(bytes, at + 22) * 2;
    header.finetune = bytes[at + 24] & (kFinetuneSteps - 1);
    header.volume = std::min<uint8_t>(bytes[at + 25], kMaxVolume);
    header.loop_start = big16(bytes, at + 26) * 2;
    uint32_t loop_words = big16(bytes, at + 28);
    header.loop_length = loop_words > kNoLoopWords ? loop_words * 2 : 0;
    return header;
}

// The sample's loop as the module format keeps it: inside the data, or none. Some old
// trackers wrote the loop start in bytes instead of words; such a loop is taken as meant
// when the doubled one would run past the sample.
void set_loop(const SampleHeader& header, Instrument* inst) {
    if (header.loop_length == 0) return;
    uint32_t start = header.loop_start;
    if (start + header.loop_length > header.length &&
        start / 2 + header.loop_length <= header.length)
        start /= 2;
    uint32_t end = std::min(start + header.loop_length, header.length);
    if (start >= end) return;
    inst->looped = true;
    inst->loop_start = start;
    inst->loop_end = end;
}

int signed_step(int step) {
    return step < kFirstDownStep ? step : step - kFinetuneSteps;
}

// Counts the patterns the file holds: as the trackers count them, from all 128 order
// entries, unless the file is too short for that and long enough for the ones played.
int pattern_count(const std::vector<uint8_t>& bytes, int song_length, uint64_t sample_bytes) {
    int all = 0, played = 0;
    for (int i = 0; i < kMaxOrders; ++i) {
        all = std::max(all, bytes[kOrdersAt + i] + 1);
        if (i < song_length) played = std::max(played, bytes[kOrdersAt + i] + 1);
    }
    auto fits = [&](int patterns) {
        return kHeaderBytes + uint64_t(patterns) * kPatternBytes + sample_bytes <= bytes.size();
    };
    return fits(all) || !fits(played) ? all : played;
}

struct Converter {
    const std::vector<SampleHeader>& samples;
    Dropped* dropped;

    void drop(const char* what) { ++(*dropped)[what]; }

    // The module command for MOD effect `effect` with parameter `p`, or none when dropped.
    void command(int effect, uint8_t p, int sample, Event* event) {
        int x = p >> 4, y = p & 0x0F;
        switch (effect) {
            case 0x8:
                event->parameter = uint8_t((p * kFullRight + kMaxPanning / 2) / kMaxPanning);
                event->command = kBalance;
                return;
            case 0xC:
                event->parameter = std::min<uint8_t>(p, kMaxVolume);
                event->command = kSetVolume;
                return;
            case 0xE:
                extended(x, y, sample, event);
                return;
            case 0xF:
                if (p == 0) {
                    drop("F00 stop");
                    return;
                }
                break;
        }
        event->command = uint8_t(effect);
        event->parameter = p;
    }

    void extended(int x, int y, int sample, Event* event) {
        // The 0Eh forms the player has no rule for.
        static constexpr std::pair<int, const char*> kDropped[] = {
            {0x0, "E0x filter"},           {0x3, "E3x glissando"},
            {0x4, "E4x vibrato waveform"}, {0x6, "E6x pattern loop"},
            {0x7, "E7x tremolo waveform"}, {0x8, "E8x"},
            {0xE, "EEx pattern delay"},    {0xF, "EFx invert loop"},
        };
        for (const auto& [form, name] : kDropped) {
            if (x != form) continue;
            drop(name);
            return;
        }
        if (x == 0x5) {
            // MOD sets the finetune; the module format tunes relative to the
            // instrument's own rate, which carries the sample's finetune already.
            int own = sample ? signed_step(samples[sample - 1].finetune) : 0;
            int step = std::clamp(signed_step(y) - own, -kFirstDownStep, kFirstDownStep - 1);
            y = step & (kFinetuneSteps - 1);
        }
        event->command = kExtended;
        event->parameter = uint8_t(x << 4 | y);
    }

    Pattern pattern(const std::vector<uint8_t>& bytes, size_t at) {
        Pattern out;
        std::array<int, kModChannels> last_sample{};
        for (int row = 0; row < kRows; ++row) {
            for (int channel = 0; channel < kModChannels; ++channel) {
                const uint8_t* cell = &bytes[at + (row * kModChannels + channel) * kCellBytes];
                // Five bits name sample 0 to 31; the top three bits of the cell are unused.
                int sample = (cell[0] & kSampleHighBit) | (cell[2] >> 4);
                int period = (cell[0] & 0x0F) << 8 | cell[1];
                int effect = cell[2] & 0x0F;
                uint8_t p = cell[3];
                if (sample) last_sample[channel] = sample;
                Event event;
                event.channel = uint8_t(channel);
                event.instrument = uint8_t(sample);
                if (period) event.note = uint8_t(nearest_note(period));
                if (effect || p) command(effect, p, last_sample[channel], &event);
                if (!event.empty()) out.rows[row].push_back(event);
            }
        }
        return out;
    }
};

}  // namespace

bool read_mod(const std::vector<uint8_t>& bytes, Module* module, Dropped* dropped,
              std::string* error) {
    if (bytes.size() < kHeaderBytes) {
        *error = "truncated: a MOD header takes 1084 bytes, the file has " +
                 std::to_string(bytes.size());
        return false;
    }
    if (!check_signature(bytes, error)) return false;
    int song_length = bytes[kSongLengthAt];
    if (song_length < 1 || song_length > kMaxOrders) {
        *error = "song length " + std::to_string(song_length) + ": it must be 1 to 128";
        return false;
    }

    std::vector<SampleHeader> samples;
    uint64_t sample_bytes = 0;
    for (int i = 0; i < kSamples; ++i) {
        samples.push_back(sample_header(bytes, i));
        sample_bytes += samples.back().length;
    }
    int stored = pattern_count(bytes, song_length, sample_bytes);
    for (int i = 0; i < song_length; ++i) {
        if (bytes[kOrdersAt + i] >= kMaxPatterns) {
            *error = "order " + std::to_string(i) + " names pattern " +
                     std::to_string(bytes[kOrdersAt + i]) + ": at most 128 patterns";
            return false;
        }
    }
    uint64_t needed = kHeaderBytes + uint64_t(stored) * kPatternBytes + sample_bytes;
    if (needed > bytes.size()) {
        *error = "truncated: " + std::to_string(stored) + " patterns and " +
                 std::to_string(sample_bytes) + " bytes of samples need " + std::to_string(needed) +
                 " bytes, the file has " + std::to_string(bytes.size());
        return false;
    }

    Module out;
    out.song.name = text_at(bytes, 0, kTitleBytes);
    out.song.channels = kModChannels;
    out.song.balance.fill(kCentre);
    std::copy(kModBalance.begin(), kModBalance.end(), out.song.balance.begin());
    out.song.orders.assign(bytes.begin() + kOrdersAt, bytes.begin() + kOrdersAt + song_length);
    uint8_t restart = bytes[kRestartAt];
    if (restart != 0 && restart != kNoRestart && restart < song_length)
        ++(*dropped)["restart position (the song starts again at order 0)"];

    // Patterns past 128 are named by no played order entry: they are left out.
    Converter converter{samples, dropped};
    int used = 0;
    for (int i = 0; i < std::min(stored, kMaxPatterns); ++i) {
        out.patterns.push_back(converter.pattern(bytes, kHeaderBytes + i * kPatternBytes));
        for (const std::vector<Event>& row : out.patterns.back().rows)
            for (const Event& event : row) used = std::max<int>(used, event.instrument);
    }

    size_t at = kHeaderBytes + size_t(stored) * kPatternBytes;
    for (int i = 0; i < kSamples; ++i) {
        const SampleHeader& header = samples[i];
        if (header.length) used = std::max(used, i + 1);
        Instrument inst;
        inst.name = header.name;
        inst.volume = header.volume;
        inst.mid_c_rate = finetune_rate(header.finetune);
        inst.data.assign(bytes.begin() + at, bytes.begin() + at + header.length);
        set_loop(header, &inst);
        out.instruments.push_back(std::move(inst));
        at += header.length;
    }
    out.instruments.resize(used);
    *module = std::move(out);
    return true;
}

}  // namespace modmaker
