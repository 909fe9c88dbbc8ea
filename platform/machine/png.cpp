// PNG frames for snapshots, screenshots and rendered pictures. The files carry nothing that
// changes between runs (no time, no software name), so the same pixels always give the
// same bytes.
#include "platform/machine/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "platform/machine/render.h"

namespace pc {
namespace {

constexpr int kCompressionLevel = 6;
constexpr int kBitDepth = 8;
constexpr int kRgbBytes = 3;

}  // namespace

// libpng reports errors by a long jump to the setjmp of the call that failed, so each
// member below sets its own and keeps only plain data in its frame.

bool PngWriter::start(const std::string& path, int width, int height) {
    if (png_ || width <= 0 || height <= 0) return false;
    path_ = path;
    temporary_ = path + ".tmp";
    width_ = width;
    height_ = height;
    rows_done_ = 0;
    row_.assign(static_cast<size_t>(width) * kRgbBytes, 0);
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_) return false;
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png_) info_ = png_create_info_struct(png_);
    if (!info_ || setjmp(png_jmpbuf(png_))) {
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

bool PngWriter::write_rows(const uint32_t* pixels, int rows) {
    if (!png_ || failed_ || rows < 0 || rows > height_ - rows_done_) {
        failed_ = true;
        return false;
    }
    png_byte* row = row_.data();
    const int width = width_;
    if (setjmp(png_jmpbuf(png_))) {
        failed_ = true;
        return false;
    }
    for (int y = 0; y < rows; ++y) {
        const uint32_t* in = pixels + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[x * kRgbBytes] = static_cast<png_byte>(in[x] >> 16);
            row[x * kRgbBytes + 1] = static_cast<png_byte>(in[x] >> 8);
            row[x * kRgbBytes + 2] = static_cast<png_byte>(in[x]);
        }
        png_write_row(png_, row);
    }
    rows_done_ += rows;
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
    if (ok) ok = std::rename(temporary_.c_str(), path_.c_str()) == 0;
    if (!ok) std::remove(temporary_.c_str());
    return ok;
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
        std::remove(temporary_.c_str());
    }
}

PngWriter::~PngWriter() { abandon(); }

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
