// Packs the records into a "DSMF" form, little-endian and without padding.
#include "dsmf_writer.h"

#include <algorithm>

#include "pitch.h"

namespace modmaker {

namespace {

constexpr size_t kSongNameChars = 28;
constexpr size_t kSampleNameChars = 28;
constexpr size_t kFileNameChars = 12;  // and its NUL
constexpr size_t kFileNameField = 13;
constexpr uint32_t kMaxPatternBytes = 0xFFFF;

// Writes the low 16 bits and drops the rest, so callers must keep counts and lengths within 65535.
void put16(std::vector<uint8_t>* out, uint32_t value) {
    out->push_back(uint8_t(value));
    out->push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t>* out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void put_id(std::vector<uint8_t>* out, const char* id) {
    for (int i = 0; i < 4; ++i) out->push_back(uint8_t(id[i]));
}

// A text field of `size` bytes: the text cut to `chars`, NUL-filled.
void put_text(std::vector<uint8_t>* out, const std::string& text, size_t chars, size_t size) {
    // The field must be at least as large as the character limit, or the fill count would wrap. A
    // 15-character file name in the 13-byte field keeps 12 characters and gets one NUL; a
    // 28-character song name fills its field and has none.
    size_t kept = std::min(text.size(), chars);
    out->insert(out->end(), text.begin(), text.begin() + kept);
    out->insert(out->end(), size - kept, 0);
}

// The size counts the data alone, without the id and the size field. No pad byte follows data of
// odd length, so the next id comes directly after it.
void put_chunk(std::vector<uint8_t>* out, const char* id, const std::vector<uint8_t>& data) {
    put_id(out, id);
    put32(out, uint32_t(data.size()));
    out->insert(out->end(), data.begin(), data.end());
}

std::vector<uint8_t> song_chunk(const Module& module) {
    const Song& song = module.song;
    std::vector<uint8_t> data;
    put_text(&data, song.name, kSongNameChars, kSongNameChars);
    put16(&data, 0);  // version
    put16(&data, 0);  // flags
    put32(&data, 0);  // pad
    put16(&data, uint32_t(song.orders.size()));
    put16(&data, uint32_t(module.instruments.size()));
    put16(&data, uint32_t(module.patterns.size()));
    put16(&data, song.channels);
    data.push_back(kGlobalVolume);
    data.push_back(song.master_volume);
    data.push_back(song.speed);
    data.push_back(song.tempo);
    data.insert(data.end(), song.balance.begin(), song.balance.end());
    // The order table has a fixed size with zeros after the last entry, and the true count is
    // stored above. The copy relies on check() having limited the list to kMaxOrders.
    std::array<uint8_t, kMaxOrders> orders{};
    std::copy(song.orders.begin(), song.orders.end(), orders.begin());
    data.insert(data.end(), orders.begin(), orders.end());
    return data;
}

std::vector<uint8_t> instrument_chunk(const Instrument& inst) {
    std::vector<uint8_t> data;
    put_text(&data, inst.file_name, kFileNameChars, kFileNameField);
    put16(&data, kSigned | (inst.looped ? kLooped : 0));
    data.push_back(inst.volume);
    put32(&data, uint32_t(inst.data.size()));
    // An unlooped instrument stores zeros, whatever its loop fields hold; check() does not look at
    // them in that case either.
    put32(&data, inst.looped ? inst.loop_start : 0);
    put32(&data, inst.looped ? inst.loop_end : 0);
    put32(&data, 0);  // address: the loader's
    put16(&data, inst.mid_c_rate);
    // A rate of zero stores a zero period instead of dividing by it. Other quotients are cut to
    // their low 16 bits.
    put16(&data, inst.mid_c_rate ? (kPeriodClock / inst.mid_c_rate) & 0xFFFF : 0);
    put_text(&data, inst.name, kSampleNameChars, kSampleNameChars);
    // The cast keeps the bit pattern, so -1 is stored as 0xFF; the kSigned flag above goes with
    // these bytes.
    for (int8_t sample : inst.data) data.push_back(uint8_t(sample));
    return data;
}

// Guards what the packing code takes for granted: list sizes that fit their fields and events
// within range. It stops at the first problem. Messages number instruments from 1 but patterns
// from 0.
bool check(const Module& module, std::string* error) {
    const Song& song = module.song;
    if (song.channels < 1 || song.channels > kMaxChannels) {
        *error = "the song needs 1 to 16 channels";
    } else if (song.orders.empty() || song.orders.size() > kMaxOrders) {
        *error = "the order list needs 1 to 128 entries";
    } else if (module.instruments.size() > kMaxInstruments) {
        *error = "more than 100 instruments";
    } else if (module.patterns.size() > kMaxPatterns) {
        *error = "more than 128 patterns";
    } else {
        for (size_t i = 0; i < module.instruments.size(); ++i) {
            const Instrument& inst = module.instruments[i];
            // The loop end is exclusive and may equal the sample length: with 1000 samples, 0 to
            // 1000 passes, while 1000 to 1000 is refused as empty.
            if (inst.looped &&
                (inst.loop_start >= inst.loop_end || inst.loop_end > inst.data.size())) {
                *error = "instrument " + std::to_string(i + 1) + ": loop outside its sample";
                return false;
            }
        }
        for (size_t i = 0; i < module.patterns.size(); ++i)
            for (const std::vector<Event>& row : module.patterns[i].rows)
                for (const Event& event : row)
                    if (event.channel >= song.channels || event.note > kHighestNote ||
                        (event.volume > kMaxVolume && event.volume != kNoVolume)) {
                        *error = "pattern " + std::to_string(i) +
                                 ": an event outside the channels, notes or volumes";
                        return false;
                    }
        return true;
    }
    return false;
}

}  // namespace

// Each event becomes a flag byte, holding the channel and which fields follow, then those fields
// in a fixed order. Empty events take no space, and a row without events is just its end mark, so
// 64 such rows pack to 64 bytes.
std::vector<uint8_t> pack_pattern(const Pattern& pattern) {
    std::vector<uint8_t> out;
    for (const std::vector<Event>& row : pattern.rows) {
        for (const Event& event : row) {
            if (event.empty()) continue;
            uint8_t flag = event.channel & kChannelMask;
            if (event.note) flag |= kHasNote;
            if (event.instrument) flag |= kHasInstrument;
            // Volume 0 is a real value and gets stored; kNoVolume is what marks an absent one. For
            // notes and instruments, zero means absent.
            if (event.volume != kNoVolume) flag |= kHasVolume;
            // Command and parameter travel as a pair, so a parameter with command 0 is kept too.
            if (event.command || event.parameter) flag |= kHasCommand;
            out.push_back(flag);
            if (flag & kHasNote) out.push_back(event.note);
            if (flag & kHasInstrument) out.push_back(event.instrument);
            if (flag & kHasVolume) out.push_back(event.volume);
            if (flag & kHasCommand) {
                out.push_back(event.command);
                out.push_back(event.parameter);
            }
        }
        out.push_back(kEndOfRow);
    }
    return out;
}

bool write_dsmf(const Module& module, std::vector<uint8_t>* bytes, std::string* error) {
    // Must come before any packing, since the chunk builders do not check sizes themselves.
    if (!check(module, error)) return false;
    std::vector<uint8_t> chunks;
    put_chunk(&chunks, "SONG", song_chunk(module));
    for (const Instrument& inst : module.instruments)
        put_chunk(&chunks, "INST", instrument_chunk(inst));
    for (size_t i = 0; i < module.patterns.size(); ++i) {
        std::vector<uint8_t> rows = pack_pattern(module.patterns[i]);
        // The stored length includes its own two bytes: 64 bytes of rows give 66. The rows may
        // thus take at most 65533 bytes.
        uint32_t length = uint32_t(rows.size() + 2);
        if (length > kMaxPatternBytes) {
            *error = "pattern " + std::to_string(i) + " packs to more than 65535 bytes";
            return false;
        }
        std::vector<uint8_t> data;
        put16(&data, length);
        data.insert(data.end(), rows.begin(), rows.end());
        put_chunk(&chunks, "PATT", data);
    }
    // The output is touched only once every chunk has been built, so a failure leaves the caller's
    // bytes as they were.
    bytes->clear();
    put_id(bytes, "RIFF");
    // The form size covers the four bytes of "DSMF" and the chunks, but not "RIFF" or the size
    // field itself.
    put32(bytes, uint32_t(chunks.size() + 4));
    put_id(bytes, "DSMF");
    bytes->insert(bytes->end(), chunks.begin(), chunks.end());
    return true;
}

}  // namespace modmaker
