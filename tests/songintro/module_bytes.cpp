/*
 * Builds module and WAVE files as byte strings, from the innermost record outwards: a song,
 * instrument or pattern record goes into a chunk, and the joined chunks go into a form. Numbers
 * are written low byte first, and sizes are measured from the data. To make a damaged file, a test
 * passes its own size to FormSized or Wave, or cuts the finished string.
 */
#include "module_bytes.h"

namespace songintro_test {
namespace {

// A text of the full width or longer is cut and gets no terminating zero; a shorter one is padded
// with zeros.
std::string Text(const std::string& s, size_t width) {
    std::string out = s.substr(0, width);
    out.resize(width, '\0');
    return out;
}

constexpr size_t kSongNameBytes = 28;
constexpr size_t kSongBytes = 192;
constexpr size_t kChanMapAt = 48;
constexpr size_t kOrdersAt = 64;
constexpr size_t kPatternRows = 64;
constexpr uint8_t kCentre = 64;

}  // namespace

std::string U16(uint16_t v) {
    // 0x1234 becomes the bytes 34 12. The braces make a list of two characters, so zero bytes are
    // kept.
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v)) + U16(static_cast<uint16_t>(v >> 16));
}

std::string Chunk(const std::string& id, const std::string& data) {
    // The size leaves out the 8 header bytes, and no padding follows data of odd length.
    return id.substr(0, 4) + U32(static_cast<uint32_t>(data.size())) + data;
}

std::string FormSized(uint32_t form_size, const std::string& chunks) {
    return "RIFF" + U32(form_size) + "DSMF" + chunks;
}

std::string Form(const std::string& chunks) {
    // The form size includes the four bytes of DSMF, so an empty form has size 4 and is 12 bytes
    // long.
    return FormSized(static_cast<uint32_t>(chunks.size() + 4), chunks);
}

std::string SongRecord(const SongHeader& song) {
    std::string out = Text(song.name, kSongNameBytes);
    out += U16(1) + U16(0) + U32(0);  // version, flags, pad
    out += U16(song.num_orders) + U16(0) + U16(0) + U16(song.num_channels);
    out += std::string{static_cast<char>(64), static_cast<char>(song.master_volume),
                       static_cast<char>(song.init_tempo), static_cast<char>(song.init_bpm)};
    // The fields above already come to 48 bytes, so this changes nothing unless one of them is
    // altered; it then keeps the channel map at its offset.
    out.resize(kChanMapAt, '\0');
    out += std::string(16, static_cast<char>(kCentre));
    out.resize(kOrdersAt, '\0');
    out += static_cast<char>(song.first_order);
    out.resize(kSongBytes, '\0');
    return out;
}

std::string InstData(const InstHeader& inst, const std::string& sample) {
    std::string out = Text(inst.file_name, 13);
    out += U16(inst.flags);
    out += static_cast<char>(inst.volume);
    out += U32(static_cast<uint32_t>(sample.size())) + U32(inst.loop_start) + U32(inst.loop_end);
    out += U32(0xDEADBEEF);  // the address, ignored in the file
    // The rate must not be 0, since it divides. 8363 gives a period of 428; a rate below 55 gives
    // one too large for 16 bits.
    out += U16(inst.mid_c_rate) + U16(static_cast<uint16_t>(3579364 / inst.mid_c_rate));
    out += Text(inst.sample_name, 28);
    return out + sample;
}

std::string InstChunk(const std::string& sample, const InstHeader& inst) {
    return Chunk("INST", InstData(inst, sample));
}

std::string EmptyRows() {
    return std::string(kPatternRows, '\0');
}

std::string PattData(const std::string& rows) {
    // The length counts itself, so 64 empty rows give 66.
    return U16(static_cast<uint16_t>(rows.size() + 2)) + rows;
}

std::string PattChunk(const std::string& rows) {
    return Chunk("PATT", PattData(rows));
}

std::string Wave(const WaveHeader& h, const std::string& data) {
    // A negative data_size means the real length of the data; any other value is written as it is,
    // even if it is wrong.
    const uint32_t size =
        h.data_size < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(h.data_size);
    // Exactly four characters are read from each id, so none may be shorter. The 36 is what
    // remains of the 44-byte header after its first 8 bytes.
    std::string out = std::string(h.riff, 4) + U32(36 + size) + std::string(h.wave, 4);
    out += std::string(h.fmt, 4) + U32(16) + U16(h.format) + U16(h.channels) + U32(h.rate);
    out +=
        U32(h.rate * h.channels * h.bits / 8) + U16(static_cast<uint16_t>(h.channels * h.bits / 8));
    out += U16(h.bits) + std::string(h.data_id, 4) + U32(size);
    return out + data;
}

std::string Ramp(size_t n, uint8_t first) {
    std::string out(n, '\0');
    // The cast wraps the value at 256: starting from 200, the byte at index 56 is 0.
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(first + i);
    return out;
}

}  // namespace songintro_test
