/*
 * Builds binary input files from little-endian fields set at fixed offsets in zero-filled records.
 * WriteArtFolder ends its pieces with SauceTail, while WriteRepeated appends the tail its caller
 * hands it. Long runs of zeros are not written: resize_file grows the file to its length.
 */
#include "bench/hostile/hostile_inputs.h"

#include <cstdio>
#include <fstream>

namespace hostile {

namespace fs = std::filesystem;

// The literal is split because a hex escape takes in all hex digits after it, so the 1 would join
// \xA0.
const char* const kModuleName =
    "d\xC3\x86\xE2\x94\xBC\xC3\x86.\xE2\x96\xA0"
    "1\xE2\x96\xA0";

namespace {

constexpr size_t kRecordBytes = 128;
constexpr size_t kInstRecordBytes = 64;
constexpr uint16_t kMidCRate = 8363;

std::string U16(uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v)) + U16(static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::string SauceTail(const Record& record) {
    std::string r(kRecordBytes, '\0');
    r.replace(0, 7, "SAUCE00");
    r.replace(7, record.title.size(), record.title);
    r.replace(90, 4, U32(record.file_size));
    r[94] = static_cast<char>(record.data_type);
    r[95] = static_cast<char>(record.file_type);
    r.replace(96, 2, U16(record.columns));
    r.replace(98, 2, U16(record.lines));
    return "\x1a" + r;
}

void WriteRepeated(const fs::path& path, const std::string& pattern, uint64_t bytes,
                   const std::string& tail) {
    // The pattern must not be empty, or the filling loop never ends.
    std::string block;
    while (block.size() < kMegabyte) block += pattern;
    block.resize(kMegabyte);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (uint64_t left = bytes; left > 0;) {
        const uint64_t n = std::min<uint64_t>(left, block.size());
        out.write(block.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
    out << tail;
}

void WriteSparse(const fs::path& path, uint64_t bytes) {
    // resize_file needs an existing file, and emptying it first makes the whole length read as
    // zeros.
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    fs::resize_file(path, bytes);
}

void WriteArtFolder(const fs::path& folder, int count) {
    fs::create_directories(folder);
    const std::string body(200, 'x');
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "A%06d.ANS", i);
        std::ofstream(folder / name, std::ios::binary)
            << body + SauceTail({.title = "piece " + std::to_string(i)});
    }
}

void WriteModule(const fs::path& path, uint32_t sample_bytes) {
    std::string inst(kInstRecordBytes, '\0');
    inst.replace(0, 10, "SAMPLE.WAV");
    inst[15] = 64;
    inst.replace(16, 4, U32(sample_bytes));
    inst.replace(32, 2, U16(kMidCRate));
    const uint32_t inst_size = static_cast<uint32_t>(kInstRecordBytes) + sample_bytes;
    // For 1000 sample bytes inst_size is 1064, form_size 1076 and the file 1084, as the RIFF tag
    // and its length are not counted.
    const uint32_t form_size = 4 + 8 + inst_size;
    {
        // The inner scope closes the stream, so the header is flushed before the resize.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "RIFF" << U32(form_size) << "DSMF"
            << "INST" << U32(inst_size) << inst;
    }
    fs::resize_file(path, 8 + static_cast<uint64_t>(form_size));
}

void WriteSoundConfig(const fs::path& folder) {
    // Braces list characters here, not a count and a fill: the bytes are 01 00 20 02 07 01 22 56.
    std::ofstream(folder / "SOUND.CFG", std::ios::binary)
        << std::string{1, 0} << U16(0x220) << std::string{7, 1} << U16(22050);
}

}  // namespace hostile
