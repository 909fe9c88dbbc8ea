// A PNG written a band of rows at a time, for pictures too large to hold as one frame
// (write_png in render.h writes a whole frame through it). The file is written as a
// temporary file of its own beside the target (temp_file.h) and renamed over it by
// finish(), so a failed or abandoned write never leaves a damaged picture behind, and two
// writers of one picture never mix their rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct png_struct_def;
struct png_info_def;

namespace pc {

class PngWriter {
   public:
    static constexpr size_t kIndexedColours = 256;
    static constexpr size_t kNibbleColours = 16;  // kept in four bits a pixel
    static constexpr size_t kLookupSlots = 256;   // a power of two

    PngWriter() = default;
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    ~PngWriter();  // an unfinished file is removed

    // Starts an 8-bit RGB picture of width x height pixels at `path`; false on failure.
    bool start(const std::string& path, int width, int height);
    // Starts a picture of at most 256 colours, kept as indices into `palette` (4-bit ones
    // for at most 16) and compressed for speed: the form for large text pictures, a sixth of
    // the RGB bytes to compress. A pixel of a colour outside the palette makes write_rows
    // fail.
    bool start_indexed(const std::string& path, int width, int height,
                       const std::vector<uint32_t>& palette);
    // The next `rows` rows, `width` 0x00RRGGBB pixels each; false once anything failed.
    bool write_rows(const uint32_t* pixels, int rows);
    // Ends the file and renames it into place; false when any step failed or fewer rows
    // than the height were written.
    bool finish();

   private:
    bool begin(const std::string& path, int width, int height);
    void abandon();
    void fill_lookup();
    int index_of(uint32_t colour) const;
    bool pack_indices(const uint32_t* in, uint8_t* out);
    bool write_row();
    bool end_file();

    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    std::FILE* file_ = nullptr;
    std::string path_, temporary_;
    int width_ = 0, height_ = 0, rows_done_ = 0;
    bool failed_ = false;
    std::vector<uint8_t> row_;
    std::vector<uint32_t> palette_;  // empty for RGB
    struct Slot {
        uint32_t colour = 0;
        uint8_t index = 0;
        bool used = false;
    };
    std::array<Slot, kLookupSlots> lookup_{};  // colour -> palette index, most colours
};

}  // namespace pc
