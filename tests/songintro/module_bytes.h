// Module and WAVE files made in memory for the loader's tests: chunks, song headers,
// instrument records, packed patterns, as the file format lays them out.
#pragma once

#include <cstdint>
#include <string>

namespace songintro_test {

std::string U16(uint16_t v);
std::string U32(uint32_t v);

// A chunk: the four-character id, the size of `data`, the data.
std::string Chunk(const std::string& id, const std::string& data);
// The RIFF form "DSMF" around `chunks`; its size is theirs + 4 unless `form_size` is given.
std::string Form(const std::string& chunks);
std::string FormSized(uint32_t form_size, const std::string& chunks);

struct SongHeader {
    std::string name = "TEST SONG";
    uint16_t num_orders = 1;
    uint16_t num_channels = 4;
    uint8_t master_volume = 128;
    uint8_t init_tempo = 6;
    uint8_t init_bpm = 125;
    uint8_t first_order = 0;
};
// The 192-byte header.
std::string SongRecord(const SongHeader& song);

struct InstHeader {
    std::string file_name = "SAMPLE.WAV";
    uint16_t flags = 0;
    uint8_t volume = 48;
    uint32_t loop_start = 0;
    uint32_t loop_end = 0;
    uint16_t mid_c_rate = 8363;
    std::string sample_name = "a sample";
};
// The 64-byte record (its Length that of `sample`), then the sample.
std::string InstData(const InstHeader& inst, const std::string& sample);
std::string InstChunk(const std::string& sample, const InstHeader& inst = {});

// 64 empty rows, and a pattern's data: its 16-bit Length, then the rows.
std::string EmptyRows();
std::string PattData(const std::string& rows);
std::string PattChunk(const std::string& rows);

// A WAVE file of 44 header bytes and `data`, its data size that of `data` unless given.
struct WaveHeader {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 8;
    const char* riff = "RIFF";
    const char* wave = "WAVE";
    const char* fmt = "fmt ";
    const char* data_id = "data";
    int64_t data_size = -1;
};
std::string Wave(const WaveHeader& header, const std::string& data);

// `n` bytes counting up from `first`.
std::string Ramp(size_t n, uint8_t first = 0);

}  // namespace songintro_test
