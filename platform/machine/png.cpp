// PNG frames for snapshots and screenshots. The files carry nothing that changes between
// runs (no time, no software name), so the same frame always gives the same bytes.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/machine/render.h"

namespace pc {
namespace {

constexpr int kCompressionLevel = 6;
constexpr int kBitDepth = 8;
constexpr int kRgbBytes = 3;

// Encodes `frame` into `file`. Only plain data lives in this frame of the call, as libpng
// reports errors by a long jump out of it.
bool encode(FILE* file, const Frame& frame, png_byte* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, kCompressionLevel);
    png_set_IHDR(png, info, frame.width, frame.height, kBitDepth, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        const uint32_t* in = &frame.pixels[static_cast<size_t>(y) * frame.width];
        for (int x = 0; x < frame.width; ++x) {
            row[x * kRgbBytes] = static_cast<png_byte>(in[x] >> 16);
            row[x * kRgbBytes + 1] = static_cast<png_byte>(in[x] >> 8);
            row[x * kRgbBytes + 2] = static_cast<png_byte>(in[x]);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const std::string& path, const Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height) {
        return false;
    }
    // Written beside the target and renamed over it, so a failed write never leaves a
    // damaged picture behind.
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    std::vector<png_byte> row(static_cast<size_t>(frame.width) * kRgbBytes);
    bool ok = encode(file, frame, row.data());
    ok = (std::fclose(file) == 0) && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

}  // namespace pc
