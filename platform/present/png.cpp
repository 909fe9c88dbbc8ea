// PNG frames for snapshots, screenshots and rendered pictures. The files carry nothing that
// changes between runs (no time, no software name), so the same pixels always give the
// same bytes.
#include "platform/present/png.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "platform/machine/temp_file.h"
#include "platform/present/render.h"

namespace pc {
namespace {

constexpr int kCompressionLevel = 6;
constexpr int kBitDepth = 8;
constexpr int kRgbBytes = 3;
constexpr int kIndexBits = 4;
constexpr int kByteIndexBits = 8;
constexpr int kLowNibble = 0x0F;
constexpr int kByteMask = 0xFF;
constexpr int kFastCompressionLevel = 1;

}  // namespace

// libpng reports errors by a long jump to the setjmp of the call that failed, so each
// member below sets its own and keeps only plain data in its frame.

bool PngWriter::begin(const std::string& path, int width, int height) {
    if (png_ || width <= 0 || height <= 0) return false;
    path_ = path;
    width_ = width;
    height_ = height;
    rows_done_ = 0;
    failed_ = false;
    row_.assign(static_cast<size_t>(width) * kRgbBytes, 0);
    const int fd = open_temp_file(path, &temporary_);
    if (fd < 0) return false;
    file_ = fdopen(fd, "wb");
    if (!file_) {
        close(fd);
        remove_temp_file(temporary_);
        return false;
    }
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png_) info_ = png_create_info_struct(png_);
    if (!info_) {
        abandon();
        return false;
    }
    return true;
}

bool PngWriter::start(const std::string& path, int width, int height) {
    palette_.clear();
    if (!begin(path, width, height)) return false;
    if (setjmp(png_jmpbuf(png_))) {
        abandon();
        return false;
    }
    png_init_io(png_, file_);
    png_set_compression_level(png_, kCompressionLevel);
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 kBitDepth, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_, info_);
    return true;
}

bool PngWriter::start_indexed(const std::string& path, int width, int height,
                              const std::vector<uint32_t>& palette) {
    if (palette.empty() || palette.size() > kIndexedColours) return false;
    palette_ = palette;
    fill_lookup();
    if (!begin(path, width, height)) return false;
    png_color colours[kIndexedColours];
    for (size_t i = 0; i < palette.size(); ++i) {
        colours[i].red = static_cast<png_byte>(palette[i] >> 16);
        colours[i].green = static_cast<png_byte>(palette[i] >> 8);
        colours[i].blue = static_cast<png_byte>(palette[i]);
    }
    const int count = static_cast<int>(palette.size());
    if (setjmp(png_jmpbuf(png_))) {
        abandon();
        return false;
    }
    png_init_io(png_, file_);
    png_set_compression_level(png_, kFastCompressionLevel);
    // Filters rarely help pictures of a few colours and cost a pass over every row.
    png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 palette.size() <= kNibbleColours ? kIndexBits : kByteIndexBits,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png_, info_, colours, count);
    png_write_info(png_, info_);
    return true;
}

namespace {

// A slot of the colour lookup for `colour`: the three bytes folded into one.
size_t lookup_slot(uint32_t colour) {
    return (colour ^ colour >> 8 ^ colour >> 16) & (PngWriter::kLookupSlots - 1);
}

}  // namespace

void PngWriter::fill_lookup() {
    lookup_.fill(Slot{});
    for (size_t i = palette_.size(); i-- > 0;) {
        lookup_[lookup_slot(palette_[i])] = Slot{palette_[i], static_cast<uint8_t>(i), true};
    }
}

// The palette index of a colour: through the lookup, and when another colour holds its
// slot, by a search of the palette; -1 for a colour the palette lacks.
int PngWriter::index_of(uint32_t colour) const {
    const Slot& slot = lookup_[lookup_slot(colour)];
    if (slot.used && slot.colour == colour) return slot.index;
    const auto at = std::find(palette_.begin(), palette_.end(), colour);
    return at == palette_.end() ? -1 : static_cast<int>(at - palette_.begin());
}

// One row of pixels as palette indices: 4-bit ones two a byte, the left one high, or a
// byte each. Text pictures come in long runs of one colour, so the last colour found is
// tried first.
bool PngWriter::pack_indices(const uint32_t* in, uint8_t* out) {
    uint32_t last_colour = palette_[0];
    int last_index = 0;
    bool missing = false;
    const int mask = palette_.size() <= kNibbleColours ? kLowNibble : kByteMask;
    auto index = [&](uint32_t colour) {
        if (colour != last_colour) {
            last_index = index_of(colour);
            missing |= last_index < 0;
            last_index &= mask;
            last_colour = colour;
        }
        return last_index;
    };
    if (mask == kByteMask) {
        for (int x = 0; x < width_; ++x) out[x] = static_cast<uint8_t>(index(in[x]));
        return !missing;
    }
    int x = 0;
    for (; x + 1 < width_; x += 2) {
        const int left = index(in[x]);
        out[x / 2] = static_cast<uint8_t>(left << kIndexBits | index(in[x + 1]));
    }
    if (x < width_) out[x / 2] = static_cast<uint8_t>(index(in[x]) << kIndexBits);
    return !missing;
}

bool PngWriter::write_rows(const uint32_t* pixels, int rows) {
    if (!png_ || failed_ || rows < 0 || rows > height_ - rows_done_) {
        failed_ = true;
        return false;
    }
    for (int y = 0; y < rows; ++y) {
        const uint32_t* in = pixels + static_cast<size_t>(y) * width_;
        if (palette_.empty()) {
            for (int x = 0; x < width_; ++x) {
                row_[x * kRgbBytes] = static_cast<png_byte>(in[x] >> 16);
                row_[x * kRgbBytes + 1] = static_cast<png_byte>(in[x] >> 8);
                row_[x * kRgbBytes + 2] = static_cast<png_byte>(in[x]);
            }
        } else if (!pack_indices(in, row_.data())) {
            failed_ = true;
            return false;
        }
        if (!write_row()) {
            failed_ = true;
            return false;
        }
    }
    rows_done_ += rows;
    return true;
}

bool PngWriter::write_row() {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_write_row(png_, row_.data());
    return true;
}

bool PngWriter::finish() {
    if (!png_) return false;
    bool ok = !failed_ && rows_done_ == height_ && end_file();
    png_destroy_write_struct(&png_, &info_);
    png_ = nullptr;
    info_ = nullptr;
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (!ok) {
        remove_temp_file(temporary_);
        return false;
    }
    return rename_temp_file(temporary_, path_) == 0;
}

bool PngWriter::end_file() {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_write_end(png_, nullptr);
    return true;
}

void PngWriter::abandon() {
    if (png_) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
    png_ = nullptr;
    info_ = nullptr;
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
        remove_temp_file(temporary_);
    }
}

PngWriter::~PngWriter() {
    abandon();
}

bool write_png(const std::string& path, const Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height) {
        return false;
    }
    PngWriter writer;
    return writer.start(path, frame.width, frame.height) &&
           writer.write_rows(frame.pixels.data(), frame.height) && writer.finish();
}

}  // namespace pc
