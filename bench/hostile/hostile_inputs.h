// The hostile inputs the benchmark hands the programs, written into a folder: art with and
// without SAUCE records, RIP scripts, module files and key scripts of the sizes asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace hostile {

constexpr uint64_t kMegabyte = 1024 * 1024;

// The 129 bytes that end a tagged file: the end-of-file mark and a SAUCE record.
struct Record {
    uint8_t data_type = 1;  // character
    uint8_t file_type = 1;  // ANSI
    uint16_t columns = 80, lines = 25;
    uint32_t file_size = 0;
    std::string title = "hostile";
};
std::string SauceTail(const Record& record);

// `bytes` bytes of `pattern` over and over, then `tail`.
void WriteRepeated(const std::filesystem::path& path, const std::string& pattern, uint64_t bytes,
                   const std::string& tail = "");
// A file of `bytes` zero bytes that takes no disk space.
void WriteSparse(const std::filesystem::path& path, uint64_t bytes);
// `count` small ANSI files with records, A000000.ANS on.
void WriteArtFolder(const std::filesystem::path& folder, int count);
// A module of one instrument whose sample is `sample_bytes` long (zero bytes, sparse).
void WriteModule(const std::filesystem::path& path, uint32_t sample_bytes);
// SOUND.CFG for a Sound Blaster at 220h, 22050 Hz.
void WriteSoundConfig(const std::filesystem::path& folder);

// The module file's host name: the program's code page 437 name in UTF-8.
extern const char* const kModuleName;

}  // namespace hostile
