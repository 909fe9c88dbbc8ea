// A PNG written a band of rows at a time, for pictures too large to hold as one frame
// (write_png in render.h writes a whole frame through it). The file is written beside its
// target and renamed over it by finish(), so a failed or abandoned write never leaves a
// damaged picture behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct png_struct_def;
struct png_info_def;

namespace pc {

class PngWriter {
public:
    PngWriter() = default;
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    ~PngWriter();  // an unfinished file is removed

    // Starts an 8-bit RGB picture of width x height pixels at `path`; false on failure.
    bool start(const std::string& path, int width, int height);
    // The next `rows` rows, `width` 0x00RRGGBB pixels each; false once anything failed.
    bool write_rows(const uint32_t* pixels, int rows);
    // Ends the file and renames it into place; false when any step failed or fewer rows
    // than the height were written.
    bool finish();

private:
    void abandon();
    bool end_file();

    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    std::FILE* file_ = nullptr;
    std::string path_, temporary_;
    int width_ = 0, height_ = 0, rows_done_ = 0;
    bool failed_ = false;
    std::vector<uint8_t> row_;
};

}  // namespace pc
